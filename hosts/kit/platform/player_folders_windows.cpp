// player_folders_windows.cpp: the player's folders as Windows names them, through the
// Known Folders API (never HOME or %APPDATA%, which a program may not trust): settings
// roam with the player, the window's placement stays on this PC, the game directory
// sits in Saved Games (in Documents where Windows has none), captures in Pictures and
// Music. Each is a Tangloo folder of its own, so the game directory's PICTURES never
// meets the player's own Pictures, whatever the file system's case rules.
#include "hosts/kit/platform/player_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace hosts::platform {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> known_folder(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<fs::path> found;
    if (SUCCEEDED(result) && path && *path) found = fs::path(path);
    CoTaskMemFree(path);
    return found;
}

}  // namespace

std::optional<fs::path> player_folder(PlayerFolder folder) {
    std::optional<fs::path> base;
    switch (folder) {
        case PlayerFolder::settings: base = known_folder(FOLDERID_RoamingAppData); break;
        case PlayerFolder::state: base = known_folder(FOLDERID_LocalAppData); break;
        case PlayerFolder::games:
            base = known_folder(FOLDERID_SavedGames);
            if (!base) base = known_folder(FOLDERID_Documents);
            break;
        case PlayerFolder::screenshots: base = known_folder(FOLDERID_Pictures); break;
        case PlayerFolder::recordings: base = known_folder(FOLDERID_Music); break;
    }
    if (!base) return std::nullopt;
    return *base / "Tangloo";
}

std::string player_folder_missing(PlayerFolder folder) {
    switch (folder) {
        case PlayerFolder::settings: return "Windows names no roaming application data folder";
        case PlayerFolder::state: return "Windows names no local application data folder";
        case PlayerFolder::games: return "Windows names neither a Saved Games nor a Documents folder";
        case PlayerFolder::screenshots: return "Windows names no Pictures folder";
        case PlayerFolder::recordings: return "Windows names no Music folder";
    }
    return "Windows names no such folder";
}

}  // namespace hosts::platform
