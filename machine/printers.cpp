// printers.cpp: the printer ports. A port nobody mapped answers like a printer that
// is switched off: every byte times out.
#include "machine/printers.h"

#include <csignal>
#include <ctime>
#include <optional>

#include "pc/system_bios.h"

namespace machine {
namespace {
namespace bits = pc::system_bios::printer_bits;
constexpr uint8_t ready = bits::not_busy | bits::selected;
constexpr uint8_t time_out = bits::time_out;
constexpr uint8_t io_error = bits::io_error;

// A print command that ends without reading all it was sent must not end the whole
// machine with SIGPIPE: while this lives the signal is held back on this thread, so
// the write just fails (an I/O error of the printer), and a SIGPIPE the write raised
// is taken back before the signal is let through again.
class HoldBrokenPipe {
public:
    HoldBrokenPipe() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
    }
    ~HoldBrokenPipe() {
        const timespec no_wait{0, 0};
        while (sigtimedwait(&pipe_, nullptr, &no_wait) == SIGPIPE) {}
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    HoldBrokenPipe(const HoldBrokenPipe&) = delete;
    HoldBrokenPipe& operator=(const HoldBrokenPipe&) = delete;

private:
    sigset_t pipe_{};
    sigset_t before_{};
};

}  // namespace

Printers::~Printers() {
    for (auto& port : ports_) {
        if (!port.sink) continue;
        if (port.is_pipe) {
            const HoldBrokenPipe hold;
            pclose(port.sink);
        } else {
            std::fclose(port.sink);
        }
    }
}

bool Printers::open(uint8_t number) {
    Port& port = ports_[number];
    if (port.sink) return true;
    if (port.failed) return false;
    const PrinterConfig& config = config_[number];
    if (config.target == PrinterConfig::Target::file) {
        port.sink = std::fopen(config.destination.c_str(), "ab");
    } else if (config.target == PrinterConfig::Target::command) {
        // The command line is the machine owner's own configuration, never the program's.
        port.sink = popen(config.destination.c_str(), "w");
        port.is_pipe = true;
    }
    port.failed = port.sink == nullptr;
    return !port.failed;
}

uint8_t Printers::fault(uint8_t number) {
    const PrinterConfig& config = config_[number];
    Port& port = ports_[number];
    if (config.fault_status == 0 || port.printed < config.fault_after_bytes) return 0;
    if (config.fault_count != 0 && port.faults_shown >= config.fault_count) return 0;
    ++port.faults_shown;
    return config.fault_status;
}

uint8_t Printers::print(uint8_t number, uint8_t character) {
    if (number >= ports_.size()) return time_out;
    if (config_[number].target == PrinterConfig::Target::switched_off) return time_out;
    if (const uint8_t status = fault(number)) return status;
    if (!open(number)) return io_error;
    Port& port = ports_[number];
    std::optional<HoldBrokenPipe> hold;
    if (port.is_pipe) hold.emplace();
    if (std::fputc(character, port.sink) == EOF) return io_error;
    ++port.printed;
    if (character == 0x0C && std::fflush(port.sink) == EOF) return io_error;
    return ready;
}

uint8_t Printers::status(uint8_t number) {
    if (number >= ports_.size() || config_[number].target == PrinterConfig::Target::switched_off) return time_out;
    return ready;
}

}  // namespace machine
