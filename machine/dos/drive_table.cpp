// drive_table.cpp: drive presence, the current drive and per-drive directories.
#include "machine/dos/drive_table.h"

#include <system_error>

namespace machine {
namespace fs = std::filesystem;

// Maps drive numbers to host directories and tells whether each drive is missing, without a disk
// or ready. The constructor stores the mappings once, while status() and root() ask the host file
// system at each call, so a directory that vanishes or comes back changes the answer at once.
// select() goes through status(), which keeps current_ on a drive that exists.
std::string DriveDirectory::text() const {
    std::string joined;
    for (const std::string& name : short_names) {
        if (!joined.empty()) joined += '\\';
        joined += name;
    }
    return joined;
}

DriveTable::DriveTable(const MachineConfig& config) : second_floppy_(config.floppy_drives == 2) {
    for (size_t i = 0; i < mappings_.size(); ++i) {
        if (!config.drives[i]) continue;
        std::error_code error;
        // Made absolute now, so that a later change of the host's working directory cannot move
        // the drive.
        const fs::path absolute = fs::absolute(*config.drives[i], error);
        mappings_[i] = error ? *config.drives[i] : absolute;
    }
    // status() reads second_floppy_ and mappings_, so this has to come last. Drive 0 is never
    // missing, which makes it a valid fallback.
    current_ = status(config.start_drive) == DriveStatus::missing ? 0 : config.start_drive;
}

DriveStatus DriveTable::status(uint8_t drive) const {
    if (drive >= drive_count) return DriveStatus::missing;
    const bool floppy = drive < 2;
    if (drive == 1 && !second_floppy_) return DriveStatus::missing;
    if (!mappings_[drive]) return floppy ? DriveStatus::no_disk : DriveStatus::missing;
    return root(drive) ? DriveStatus::ready : DriveStatus::no_disk;
}

std::optional<fs::path> DriveTable::root(uint8_t drive) const {
    if (drive >= drive_count || !mappings_[drive] || (drive == 1 && !second_floppy_)) return std::nullopt;
    std::error_code error;
    fs::path canonical = fs::canonical(*mappings_[drive], error);
    if (error || !fs::is_directory(canonical, error) || error) return std::nullopt;
    return canonical;
}

void DriveTable::select(uint8_t drive) {
    if (status(drive) != DriveStatus::missing) current_ = drive;
}

}  // namespace machine
