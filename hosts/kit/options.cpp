// options.cpp: the command line read whole: the settings file first, then the words
// given, each through the option table; then what options ask of each other.
#include "hosts/kit/options.h"

#include <filesystem>

#include "hosts/kit/game_directory.h"
#include "hosts/kit/option_table.h"
#include "hosts/kit/platform/folder_words.h"
#include "hosts/kit/settings_file.h"

namespace hosts {

// option_help ends its text with a newline, so the newline that opens the next literal makes the
// blank line between the sections.
std::string usage_text() {
    return R"(Usage: tangloo [options] [adapter letter]
       tangloo import [options] PHOTO...   (photos as Jigsaw pictures; --help there)

The adapter letter forces the Jigsaw's display adapter: H Hercules, C CGA, E EGA,
T Tandy, V or M VGA. Without it the adapter is detected.

Host options:
)" + option_help(OptionGroup::host) + R"(
Window keys (the program never sees them):
  Alt+Enter              fullscreen on and off
  F11                    pause and resume (the game's clock stops, the
                         picture dims)
  Shift+F11              mute and unmute
)" + std::string(platform::capture_keys_help) + R"(
Machine options:
)" + option_help(OptionGroup::machine);
}

namespace {

// The settings file the run reads: --settings FILE (none: no file), else the
// player's. Headless runs are scripted and read none unless told to, so a player's
// settings never change a script's run.
std::optional<std::filesystem::path> settings_file_to_read(const std::vector<std::string>& args, bool& named) {
    // Looks through the raw words ahead of the real parse, because the file must be applied before
    // the command line that overrides it.
    std::optional<std::string> chosen;
    bool headless = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // The word after --settings is skipped as its value, and the last --settings wins. Asking
        // for help or the version reads no file, so a mistake in the settings cannot hide the
        // answer.
        if (args[i] == "--settings" && i + 1 < args.size()) chosen = args[++i];
        else if (args[i] == "--headless") headless = true;
        else if (args[i] == "--help" || args[i] == "-h" || args[i] == "--version" || args[i] == "-v") return std::nullopt;
    }
    named = chosen.has_value();
    if (chosen) {
        if (*chosen == "none") return std::nullopt;
        return std::filesystem::path(*chosen);
    }
    if (headless) return std::nullopt;
    return player_settings_file();
}

}  // namespace

// Both sources write to the same Options, the settings first, so a word on the command line
// overrides the setting for the same option.
std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool named = false;
    if (const auto file = settings_file_to_read(args, named)) {
        std::error_code ec;
        // Set whether or not the file exists, but only for the player's own file, not for one
        // named with --settings.
        if (!named) options.settings_template = *file;
        // A named file is read without asking whether it exists; the player's own may be absent,
        // and a failed check counts as absent.
        if (named || std::filesystem::exists(*file, ec)) {
            const SettingsRead read = read_settings_file(*file);
            if (read.error) return *read.error;
            for (const SettingArgument& setting : read.settings)
                if (auto error = apply_arguments(setting.arguments, options)) return setting.place + ": " + *error;
        }
    }
    if (auto error = apply_arguments(args, options)) return error;
    // Leaves before the checks below, so "--headless --help" needs no script and no game
    // directory.
    if (options.show_help || options.show_version) return std::nullopt;
    // These rules wait until both sources are in, since one half of a pair may come from the
    // settings file and the other from the command line.
    if (options.headless && options.script_path.empty()) return "--headless needs --script FILE";
    if (!options.headless && !options.script_path.empty()) return "--script needs --headless (a window takes no script)";
    if (options.reference_clock && !options.headless) return "--reference-clock needs --headless";
    if (options.headless && options.terminal) return "--headless and --terminal exclude each other";
    if (options.game_directory.empty()) {
        std::string fallback_reason;
        options.game_directory = default_game_directory(argv[0], fallback_reason);
        if (!fallback_reason.empty()) options.notes.push_back(fallback_reason);
    }
    // Comes after the fallback, so a directory found by default is checked just like a chosen one.
    if (auto problem = directory_problem(options.game_directory)) return "game directory " + *problem;
    std::error_code ec;
    const auto game = std::filesystem::absolute(options.game_directory, ec);
    // Index 2 is drive C, counting from A as 0. A drive C already set by an option is kept.
    if (!options.machine.drives[2]) options.machine.drives[2] = game;
    return std::nullopt;
}

}  // namespace hosts
