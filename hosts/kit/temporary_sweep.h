// temporary_sweep.h: at start, the temporaries runs killed mid-write left in the
// drives' roots and the pictures directory are taken away, on a thread of their own
// so that a large directory never holds up the first picture.
#pragma once

#include <filesystem>
#include <thread>
#include <vector>

namespace hosts {

class TemporarySweep {
public:
    explicit TemporarySweep(std::vector<std::filesystem::path> directories);
    ~TemporarySweep();  // waits for the sweep to finish
    TemporarySweep(const TemporarySweep&) = delete;
    TemporarySweep& operator=(const TemporarySweep&) = delete;

private:
    std::thread sweeper_;
};

// Where the program and the import leave their temporaries: each drive's directory
// and the game directory's PICTURES.
std::vector<std::filesystem::path> temporary_places(const std::vector<std::filesystem::path>& drive_directories,
                                                    const std::filesystem::path& game_directory);

}  // namespace hosts
