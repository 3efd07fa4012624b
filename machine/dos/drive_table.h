// drive_table.h: drives A: to E:, which exist and which have a disk in them, the
// current drive and each drive's current directory.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/config.h"

namespace machine {

constexpr uint8_t drive_count = 5;

enum class DriveStatus : uint8_t { missing, no_disk, ready };

// A directory on a drive, by its host names (to reach it) and its 8.3 names (to
// report it), from the root down.
struct DriveDirectory {
    std::vector<std::string> host_names;
    std::vector<std::string> short_names;
    std::string text() const;  // "A\B": no drive, no leading backslash
};

class DriveTable {
public:
    explicit DriveTable(const MachineConfig& config);

    // A: always exists, B: with a second floppy drive, C: to E: when mapped. A
    // floppy drive without a mapping, or a mapping whose directory is gone, has no disk.
    DriveStatus status(uint8_t drive) const;
    // The canonical host directory of a ready drive.
    std::optional<std::filesystem::path> root(uint8_t drive) const;

    uint8_t current() const { return current_; }
    void select(uint8_t drive);  // ignored for a drive that does not exist

    DriveDirectory& directory(uint8_t drive) { return directories_.at(drive); }

private:
    std::array<std::optional<std::filesystem::path>, drive_count> mappings_{};
    bool second_floppy_ = false;
    uint8_t current_ = 0;
    std::array<DriveDirectory, drive_count> directories_{};
};

}  // namespace machine
