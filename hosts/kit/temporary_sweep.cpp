// temporary_sweep.cpp: removing stale temporaries beside a starting run.
#include "hosts/kit/temporary_sweep.h"

#include "hosts/kit/game_directory.h"
#include "machine/temporary_files.h"

namespace hosts {

// Sweeps the given directories on a thread that starts with the object and is joined by its
// destructor; the thread owns its list of directories.
TemporarySweep::TemporarySweep(std::vector<std::filesystem::path> directories)
    : sweeper_([directories = std::move(directories)] {
          for (const auto& directory : directories) machine::remove_stale_temporaries(directory);
      }) {}

// Destroying a std::thread that is still joinable would end the process through std::terminate.
TemporarySweep::~TemporarySweep() { sweeper_.join(); }

std::vector<std::filesystem::path> temporary_places(const std::vector<std::filesystem::path>& drive_directories,
                                                    const std::filesystem::path& game_directory) {
    std::vector<std::filesystem::path> places = drive_directories;
    // Added without checking that it exists.
    places.push_back(game_directory / pictures_directory_name);
    return places;
}

}  // namespace hosts
