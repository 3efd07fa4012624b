// remote_session.cpp: whether the terminal is at the other end of an SSH session.
#include <cstdlib>

#include "hosts/terminal/terminal_sound.h"

namespace terminal {

bool remote_session() {
    const char* connection = std::getenv("SSH_CONNECTION");
    const char* tty = std::getenv("SSH_TTY");
    return (connection && *connection) || (tty && *tty);
}

}  // namespace terminal
