// printers.h: LPT1-LPT3 as byte sinks with a BIOS status per byte.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "machine/config.h"
#include "machine/platform/print_sink.h"

namespace machine {

class Printers {
public:
    explicit Printers(const std::array<PrinterConfig, 3>& config) : config_(config) {}
    // Print commands still running get a short grace, together, and are then left
    // to finish on their own.
    ~Printers();
    Printers(const Printers&) = delete;
    Printers& operator=(const Printers&) = delete;

    uint8_t print(uint8_t port, uint8_t character);
    uint8_t status(uint8_t port);

private:
    struct Port {
        std::unique_ptr<platform::PrintSink> sink;
        bool failed = false;
        uint32_t printed = 0;
        uint32_t faults_shown = 0;
    };
    bool open(uint8_t port);
    uint8_t fault(uint8_t port);

    std::array<PrinterConfig, 3> config_;
    std::array<Port, 3> ports_{};
};

}  // namespace machine
