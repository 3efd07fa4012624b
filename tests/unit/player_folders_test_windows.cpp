// player_folders_test_windows.cpp: on Windows the player's files go to the folders
// Windows names (the same ones its own variables point at), whatever HOME and XDG's
// variables say, and the game directory's PICTURES is never the player's Pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <string>

#include "hosts/window/capture_files.h"
#include "hosts/kit/game_directory.h"
#include "hosts/kit/settings_file.h"
#include "hosts/window/window_state.h"
#include "tests/support/scoped_environment.h"

namespace {
namespace fs = std::filesystem;
using test_support::ScopedEnvironment;

// Compares the folders the hosts code picks for settings, window state, game files and captures
// with paths built from Windows' own environment variables. This helper gives an empty path for an
// unset variable, which the first test checks before using the values. Paths on both sides pass
// through folded(), so differences in case or redundant path parts do not count.
fs::path from_environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// As a case-insensitive file system compares names.
std::wstring folded(const fs::path& path) {
    // lexically_normal works on the text alone, so the folders compared need not exist.
    std::wstring text = path.lexically_normal().wstring();
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
    return text;
}

TEST(PlayerFolders, TheKnownFoldersWhateverHomeAndXdgSay) {
    const fs::path roaming = from_environment("APPDATA");
    const fs::path local = from_environment("LOCALAPPDATA");
    const fs::path profile = from_environment("USERPROFILE");
    ASSERT_FALSE(roaming.empty() || local.empty() || profile.empty()) << "Windows sets APPDATA, LOCALAPPDATA and USERPROFILE";
    // Decoy values: a lookup that followed HOME or an XDG variable would land under C:\elsewhere
    // and fail the comparisons. The objects are named so that they live until the test ends.
    const ScopedEnvironment home("HOME", "C:\\elsewhere");
    const ScopedEnvironment config("XDG_CONFIG_HOME", "C:\\elsewhere\\config");
    const ScopedEnvironment data("XDG_DATA_HOME", "C:\\elsewhere\\data");
    const ScopedEnvironment state("XDG_STATE_HOME", "C:\\elsewhere\\state");
    const ScopedEnvironment pictures("XDG_PICTURES_DIR", "C:\\elsewhere\\pictures");
    EXPECT_EQ(folded(hosts::player_settings_file().value()), folded(roaming / "Tangloo" / "settings.ini"));
    EXPECT_EQ(folded(hosts::window_state_file().value()), folded(local / "Tangloo" / "window.ini"));
    EXPECT_EQ(folded(hosts::player_game_directory().value()), folded(profile / "Saved Games" / "Tangloo"));
    EXPECT_EQ(folded(hosts::capture_directory(hosts::CaptureKind::screenshot).value()),
              folded(profile / "Pictures" / "Tangloo"));
    EXPECT_EQ(folded(hosts::capture_directory(hosts::CaptureKind::recording).value()),
              folded(profile / "Music" / "Tangloo"));
}

TEST(PlayerFolders, TheGamesPicturesAreNeverThePlayersPictures) {
    const fs::path game_pictures = hosts::player_game_directory().value() / hosts::pictures_directory_name;
    const fs::path screenshots = hosts::capture_directory(hosts::CaptureKind::screenshot).value();
    EXPECT_NE(folded(game_pictures), folded(screenshots));
    // Screenshots go to a Tangloo folder inside Pictures, so the parent is the player's Pictures
    // itself. Folding matters here, since PICTURES and Pictures would otherwise count as different
    // and hide a clash.
    EXPECT_NE(folded(game_pictures), folded(screenshots.parent_path()));
    EXPECT_NE(folded(game_pictures.parent_path()), folded(screenshots));
}

}  // namespace
