// terminal_device.h: the terminal the program was started in: raw input, output,
// its size, and the signals that concern it (resize, stop, hang-up, suspend). The
// terminal's own settings come back whenever the process stops using it: on leave(),
// on exit, and on a crash.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace terminal {

enum class Signal { none, resized, interrupt, terminate, hang_up, suspend };

struct TerminalSize {
    int columns = 80;
    int rows = 25;
    int pixel_width = 0;  // 0 when the terminal does not say
    int pixel_height = 0;
};

class TerminalDevice {
public:
    // The controlling terminal (standard input when it is one); null with `error` set
    // when there is none.
    static std::unique_ptr<TerminalDevice> open(std::string& error);
    virtual ~TerminalDevice() = default;

    // Raw mode and the screen of its own; `enter_sequence` is written after it, and
    // `leave_sequence` before the settings are given back (also from a crash).
    virtual void enter(const std::string& enter_sequence, const std::string& leave_sequence) = 0;
    virtual void leave() = 0;
    // Replaces what enter() wrote and leave() will write (a protocol switched on later).
    virtual void set_sequences(const std::string& enter_sequence, const std::string& leave_sequence) = 0;
    // Stops the process as the shell's job control expects (the terminal given back
    // meanwhile) and takes the terminal again once it runs on.
    virtual void suspend() = 0;

    // Writes everything; false once the terminal is gone.
    virtual bool write(std::string_view bytes) = 0;
    // Waits up to `timeout_ms` (-1: without end) for input, a signal or wake();
    // appends what was typed to `bytes` and returns the first signal that came.
    virtual Signal wait(int timeout_ms, std::string& bytes) = 0;
    // Ends a wait() from another thread.
    virtual void wake() = 0;
    virtual TerminalSize size() const = 0;
};

}  // namespace terminal
