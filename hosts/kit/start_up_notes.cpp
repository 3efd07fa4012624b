// start_up_notes.cpp: checks on the game directory said once at start-up.
#include "hosts/kit/start_up_notes.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "hosts/kit/game_directory.h"
#include "hosts/kit/platform/directory_access.h"

namespace hosts {
namespace fs = std::filesystem;
namespace {

// DOS finds a name whatever its case on the host. The name as given (upper case)
// is looked at first, so a large directory is read only when it is not there.
bool has_entry(const fs::path& directory, std::string_view name, bool want_directory) {
    std::error_code ec;
    const auto exact = fs::status(directory / name, ec);
    if (want_directory ? fs::is_directory(exact) : fs::is_regular_file(exact)) return true;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string host_name = it->path().filename().string();
        const bool same = std::equal(host_name.begin(), host_name.end(), name.begin(), name.end(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        });
        std::error_code type_error;
        if (same && (want_directory ? it->is_directory(type_error) : it->is_regular_file(type_error))) return true;
    }
    return false;
}

// The first shipped copy of `name`, if any.
std::optional<fs::path> shipped_copy(const std::vector<fs::path>& shipped, const char* name) {
    for (const fs::path& source : shipped) {
        std::error_code ec;
        if (fs::exists(source / name, ec)) return source / name;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> game_directory_notes(const fs::path& game, const std::vector<fs::path>& shipped) {
    std::vector<std::string> notes;
    std::string why_not;
    if (!platform::can_write_directory(game, why_not))
        notes.push_back("the game directory " + game.string() + " cannot be written (" + why_not +
                        "): high scores and saved games will not be kept; use --dir to choose another");
    const bool lacks_manual = !has_entry(game, manual_file_name, false);
    if (lacks_manual) {
        std::string note = game.string() + " has no " + manual_file_name + ", so the manual cannot be read or printed";
        if (const auto copy = shipped_copy(shipped, manual_file_name)) note += "; copy it there from " + copy->string();
        notes.push_back(note);
    }
    const bool lacks_pictures = !has_entry(game, pictures_directory_name, true);
    if (lacks_pictures) {
        if (const auto copy = shipped_copy(shipped, pictures_directory_name))
            notes.push_back(game.string() + " has no sample pictures; they are in " + copy->string());
    }
    // A copy installed without its data (or moved away from it) should say so, not
    // simply start with an empty game directory.
    if (shipped.empty() && (lacks_pictures || lacks_manual))
        notes.push_back(std::string("the manual and the sample pictures that come with tangloo were not found "
                                    "beside it (looked in game/ and ") +
                        installed_data_from_binary + " from the executable's directory)");
    return notes;
}

}  // namespace hosts
