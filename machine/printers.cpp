// printers.cpp: the printer ports. A port nobody mapped answers like a printer that
// is switched off: every byte times out.
#include "machine/printers.h"

#include <chrono>

#include "pc/system_bios.h"

namespace machine {
namespace {
namespace bits = pc::system_bios::printer_bits;
constexpr uint8_t ready = bits::not_busy | bits::selected;
constexpr uint8_t time_out = bits::time_out;
constexpr uint8_t io_error = bits::io_error;

// How long the BIOS waits for a busy printer before it reports a time-out, and
// how long the end of the run waits for print commands to finish.
constexpr std::chrono::milliseconds patience{500};
constexpr std::chrono::milliseconds exit_grace{1000};

}  // namespace

Printers::~Printers() {
    const auto deadline = std::chrono::steady_clock::now() + exit_grace;
    for (auto& port : ports_)
        if (port.sink) port.sink->finish(deadline);
}

bool Printers::open(uint8_t number) {
    Port& port = ports_[number];
    if (port.sink) return true;
    if (port.failed) return false;
    const PrinterConfig& config = config_[number];
    if (config.target == PrinterConfig::Target::file) port.sink = platform::PrintSink::open_file(config.destination);
    else if (config.target == PrinterConfig::Target::command)
        port.sink = platform::PrintSink::start_command(config.destination);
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
    switch (port.sink->put(character, patience)) {
        case platform::PutResult::taken: break;
        case platform::PutResult::busy: return time_out;  // a printer that takes nothing
        case platform::PutResult::broken: return io_error;
    }
    ++port.printed;
    return ready;
}

uint8_t Printers::status(uint8_t number) {
    if (number >= ports_.size() || config_[number].target == PrinterConfig::Target::switched_off) return time_out;
    return ready;
}

}  // namespace machine
