// config.h: the machine's personality: which adapter its BIOS reports, which devices
// are attached, where its drives and printers lead on the host.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "machine/video_state.h"

namespace machine {

struct PrinterConfig {
    enum class Target : uint8_t { switched_off, file, command };
    Target target = Target::switched_off;
    std::string destination;  // host file path or shell command line

    // A fault the printer shows after `fault_after_bytes` bytes have been printed;
    // `fault_count` answers carry it (0 = every answer from then on).
    uint8_t fault_status = 0;  // BIOS status bits (pc::system_bios::printer_bits)
    uint32_t fault_after_bytes = 0;
    uint32_t fault_count = 0;
};

struct MachineConfig {
    AdapterKind adapter = AdapterKind::vga;
    bool mouse = true;
    int floppy_drives = 1;  // 1 or 2: A: always exists, B: with a second drive
    // Host directories behind drives A: to E:; an unmapped A: or B: has no disk in it,
    // an unmapped C: to E: does not exist.
    std::array<std::optional<std::filesystem::path>, 5> drives{};
    uint8_t start_drive = 2;  // C:
    std::array<PrinterConfig, 3> printers{};
    // The 1 KB of ROM at FC00:0000 (Tandy machines carry their name there).
    std::string rom_text = "Copyright (C) 1987 PC-compatible BIOS";
};

}  // namespace machine
