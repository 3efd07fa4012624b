// game_directory.cpp: the player's game directory, made on first use and filled with
// the manual and the sample pictures, so that high scores persist between runs.
#include "hosts/kit/game_directory.h"

#include <algorithm>
#include <system_error>

#include "hosts/kit/platform/executable_path.h"
#include "hosts/kit/platform/player_folders.h"

namespace hosts {
namespace fs = std::filesystem;
namespace {

// Works out where a run keeps its game files and fills that place without touching what the player
// already has. default_game_directory asks the platform for the player's folder, finds the running
// executable, derives the shipped directories from its location, and copies the manual and
// pictures across. The two copy helpers swallow their errors, so a missing or unreadable source
// costs some files but not the run; only a target that is no directory makes filling fail. In that
// case, or with no player folder, the result is "." and a reason.
void copy_if_missing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (fs::exists(to, ec) || !fs::is_regular_file(from, ec)) return;
    fs::copy_file(from, to, fs::copy_options::skip_existing, ec);
}

void copy_tree_if_missing(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    fs::create_directories(to, ec);
    if (ec) return;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The path below `from` is rebuilt under `to`: from/A/B.PIC lands at to/A/B.PIC.
        const fs::path relative = fs::relative(it->path(), from, ec);
        if (ec) break;
        if (it->is_directory(ec)) fs::create_directories(to / relative, ec);
        else copy_if_missing(it->path(), to / relative);
        // Clearing the error lets one failed directory be passed over; otherwise the loop
        // condition would end the walk there.
        ec.clear();
    }
}

}  // namespace

fs::path executable_path(const char* argv0) {
    fs::path self = platform::running_executable();
    if (!self.empty()) return self;
    if (!argv0) return {};
    std::error_code ec;
    self = fs::absolute(argv0, ec);
    return ec ? fs::path{} : self;
}

std::optional<fs::path> player_game_directory() { return platform::player_folder(platform::PlayerFolder::games); }

std::vector<fs::path> shipped_game_directories(const fs::path& executable) {
    std::vector<fs::path> found;
    if (executable.empty()) return found;
    const fs::path beside = executable.parent_path();
    for (const fs::path& candidate : {beside / "game", beside / installed_data_from_binary}) {
        std::error_code ec;
        // Normalised textually, so /opt/bin/../share/tangloo is compared and listed as
        // /opt/share/tangloo.
        const fs::path normal = candidate.lexically_normal();
        // An install may keep its files in "game" too (as on Windows): listed once.
        if (fs::is_directory(candidate, ec) && std::find(found.begin(), found.end(), normal) == found.end())
            found.push_back(normal);
    }
    return found;
}

bool fill_game_directory(const fs::path& target, const std::vector<fs::path>& sources) {
    std::error_code ec;
    fs::create_directories(target, ec);
    // The test is whether a directory is there now, not whether this call made it.
    if (!fs::is_directory(target, ec)) return false;
    // Earlier sources win: a later one can only fill gaps, because existing files are skipped.
    for (const fs::path& source : sources) {
        copy_if_missing(source / manual_file_name, target / manual_file_name);
        copy_tree_if_missing(source / pictures_directory_name, target / pictures_directory_name);
    }
    return true;
}

std::string default_game_directory(const char* argv0, std::string& fallback_reason) {
    const auto player = player_game_directory();
    if (!player) {
        fallback_reason = platform::player_folder_missing(platform::PlayerFolder::games) +
                          "; the game directory is the current one";
        return ".";
    }
    if (!fill_game_directory(*player, shipped_game_directories(executable_path(argv0)))) {
        fallback_reason = "cannot make the game directory " + player->string() + "; the game directory is the current one";
        return ".";
    }
    return player->string();
}

}  // namespace hosts
