// main.cpp: placeholder entry.
#include "pc/dos.h"
#include "pc/keyboard_bios.h"
#include "shell/program_entry.h"

namespace shell {

int program_main(int, char**) {
    for (;;) {
        const uint16_t key = pc::keyboard_bios::read_key();
        if ((key & 0xFF) == 0x1B) pc::dos::exit(0);
    }
}

}  // namespace shell
