// options.h: the command line of the tangloo executable. Options starting with "--"
// belong to the host and the machine; everything else is the program's own argument.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/config.h"

namespace hosts {

struct Options {
    machine::MachineConfig machine;
    std::vector<std::string> program_arguments;  // without the program name
    bool headless = false;
    bool terminal = false;       // play in the terminal the program was started in
    std::string script_path;
    std::string settings_file;   // --settings: the file read before the command line
    // The player's settings file, written with its explanations when a game starts
    // and there is none yet (never for a command line that is refused).
    std::optional<std::filesystem::path> settings_template;
    bool reference_clock = false;  // headless: no time jumped over while the program spins
    std::string game_directory;  // drive C:
    bool fullscreen = false;
    bool fullscreen_chosen = false;  // by a setting or the command line, not left to the last run
    int scale = 0;               // 0: fit the window; N: whole multiples only
    bool scale_chosen = false;   // the window's size then comes from the scale, not the last run
    int window_width = 0;        // --window-size: the window's size to open at (0: not chosen)
    int window_height = 0;
    bool square_pixels = false;  // the adapter's own pixels at whole multiples, not 4:3
    uint32_t phosphor = 0xFFFFFF;  // window: a monochrome monitor's colour (white, amber, green)
    int volume = 100;            // percent of the speaker's full level
    bool muted = false;
    bool pause_when_unfocused = false;  // window: while another window has the keyboard
    bool mute_when_unfocused = false;
    bool show_help = false;
    bool show_version = false;
    // Things the player should know before the run starts (said on standard error).
    std::vector<std::string> notes;
};

// Parses argv; on a mistake returns the message to show.
std::optional<std::string> parse_options(int argc, char** argv, Options& options);
std::string usage_text();

}  // namespace hosts
