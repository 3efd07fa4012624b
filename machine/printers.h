// printers.h: LPT1-LPT3 as byte sinks with a BIOS status per byte.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "machine/config.h"

namespace machine {

class Printers {
public:
    explicit Printers(const std::array<PrinterConfig, 3>& config) : config_(config) {}
    ~Printers();
    Printers(const Printers&) = delete;
    Printers& operator=(const Printers&) = delete;

    uint8_t print(uint8_t port, uint8_t character);
    uint8_t status(uint8_t port);

private:
    struct Port {
        std::FILE* sink = nullptr;
        bool is_pipe = false;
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
