// settings_file.h: the player's settings file, tangloo's command-line options kept in
// an INI-style file of the XDG config directory, read before the command line (which
// wins) and written with its explanations when there is none yet.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hosts {

// $XDG_CONFIG_HOME/tangloo/settings.ini, else $HOME/.config/tangloo/settings.ini;
// none without either.
std::optional<std::filesystem::path> player_settings_file();

// The settings of `file` as the command-line options they stand for, in the order
// written; each with the place it came from ("FILE line N") for messages.
struct SettingArgument {
    std::string place;
    std::vector<std::string> arguments;  // e.g. {"--scale", "2"}
};
struct SettingsRead {
    std::vector<SettingArgument> settings;
    std::optional<std::string> error;  // names the file and the line
};
SettingsRead read_settings_file(const std::filesystem::path& file);

// The file every setting is explained in, all of them left at their defaults.
std::string settings_template();

// Writes the template to `file` (and its directory) when no file is there; false when
// it could not be written. Never replaces a file.
bool write_settings_template_if_missing(const std::filesystem::path& file);

}  // namespace hosts
