// print_sink.h: where a printer port's bytes go on the host: a file, or the input of
// a command. Nothing here ever blocks the machine for long: a byte either goes at
// once, or the sink is busy after a short wait, and a command still running when the
// machine stops gets a short grace and is then left to finish on its own.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace machine::platform {

enum class PutResult : uint8_t { taken, busy, broken };

class PrintSink {
public:
    // Appends to the file at `path`; nothing when it cannot be opened for writing.
    static std::unique_ptr<PrintSink> open_file(const std::string& path);
    // Starts `command` through the system's shell with its input from the port.
    static std::unique_ptr<PrintSink> start_command(const std::string& command);

    virtual ~PrintSink() = default;
    // Hands one byte over, unbuffered, so that a finished print is all at the sink.
    // A sink that takes nothing within `patience` is busy; one that is gone (a
    // command that stopped reading and ended) is broken.
    virtual PutResult put(uint8_t byte, std::chrono::milliseconds patience) = 0;
    // Ends the output; a command gets the end of its input and until `deadline` to end.
    virtual void finish(std::chrono::steady_clock::time_point deadline) = 0;
};

}  // namespace machine::platform
