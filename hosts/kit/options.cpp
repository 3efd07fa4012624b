// options.cpp: host and machine options.
#include "hosts/kit/options.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "hosts/kit/game_directory.h"
#include "hosts/kit/settings_file.h"
#include "machine/adapter_names.h"
#include "pc/system_bios.h"

namespace hosts {
namespace {

bool to_int(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && ptr == s.data() + s.size();
}

// "timeout", "error" or "paper", optionally "@BYTES" (after that many bytes) and
// "xCOUNT" (for that many answers).
std::optional<std::string> parse_fault(std::string_view text, machine::PrinterConfig& printer) {
    std::string_view kind = text.substr(0, text.find_first_of("@x"));
    namespace bits = pc::system_bios::printer_bits;
    if (kind == "timeout") printer.fault_status = bits::time_out;
    else if (kind == "error") printer.fault_status = bits::io_error;
    else if (kind == "paper") printer.fault_status = bits::out_of_paper;
    else return "unknown printer fault '" + std::string(kind) + "'";
    text.remove_prefix(kind.size());
    while (!text.empty()) {
        const char tag = text[0];
        text.remove_prefix(1);
        const auto end = text.find_first_of("@x");
        int value = 0;
        if (!to_int(text.substr(0, end), value) || value < 0) return std::string("bad number in printer fault");
        if (tag == '@') printer.fault_after_bytes = uint32_t(value);
        else printer.fault_count = uint32_t(value);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return std::nullopt;
}

// Why `path` cannot serve as a drive's directory, if it cannot.
std::optional<std::string> directory_problem(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "'" + path + "' does not exist";
    if (ec) return "'" + path + "' cannot be reached (" + ec.message() + ")";
    if (!std::filesystem::is_directory(status)) return "'" + path + "' is not a directory";
    return std::nullopt;
}

}  // namespace

std::string usage_text() {
    return R"(Usage: tangloo [options] [adapter letter]
       tangloo import [options] PHOTO...   (photos as Jigsaw pictures; --help there)

The adapter letter forces the Jigsaw's display adapter: H Hercules, C CGA, E EGA,
T Tandy, V or M VGA. Without it the adapter is detected.

Host options:
  --dir PATH             game directory: drive C: and the starting directory
                         (default: $XDG_DATA_HOME/tangloo or
                         ~/.local/share/tangloo, made and given the manual
                         and pictures on first use)
  --terminal             play in this terminal (locally or over SSH): text in
                         its colours, the Jigsaw's pictures as sixel or kitty
                         images or half blocks, keys and mouse; Ctrl+C asks the
                         program's own "Quit?", Ctrl+Z suspends
  --headless             run without a window or sound, on a virtual clock
  --script FILE          commands for the headless host (see README.md)
  --reference-clock      headless: every call takes its time and nothing is
                         jumped over, as on a PC that never sleeps (slower;
                         gives the same run as without it)
  --settings FILE|none   the settings file (default: settings.ini in
                         $XDG_CONFIG_HOME/tangloo or ~/.config/tangloo, written
                         with its explanations on first use; a headless run
                         reads none unless named); the command line wins
  --fullscreen, --no-fullscreen
                         start in fullscreen or not (Alt+Enter toggles it)
  --scale N|fit          scale the window by whole multiples only (N = 1, 2, ...),
                         or fit it to the window (the default)
  --aspect 4:3|square    the picture at the monitor's 4:3 (default: every row
                         sharp, only the seams between rows mixed), or in
                         square pixels at whole multiples of the adapter's
                         own resolution (with --scale N: at most N times)
  --window-size WxH      open the window at W x H pixels (default: where and as
                         large as it was last closed)
  --monochrome white|amber|green
                         window: the colour the Hercules (monochrome) monitor
                         glows in (default white)
  --volume N             the sound's level, 0 to 100 percent (default 100)
  --mute, --no-mute      start muted, or not (Shift+F11 toggles it)
  --pause-when-unfocused, --mute-when-unfocused (each also --no-...)
                         window: pause the game, or mute it, while another
                         window has the keyboard
  -h, --help, -v, --version

Window keys (the program never sees them):
  Alt+Enter              fullscreen on and off
  F11                    pause and resume (the game's clock stops, the
                         picture dims)
  Shift+F11              mute and unmute
  F12                    screenshot (PNG) into ~/Pictures/Tangloo (or the
                         desktop's pictures directory)
  Shift+F12              start and stop recording the sound (WAV) into
                         ~/Music/Tangloo (or the desktop's music directory)

Machine options:
  --machine-adapter hercules|cga|ega|tandy|vga
                         the adapter the BIOS reports (default vga)
  --no-mouse, --mouse    no mouse driver installed, or one (the default)
  --floppies 1|2         floppy drives A: and B: (default 1)
  --drive X=PATH         map drive A: to E: to a host directory
  --lpt1|--lpt2|--lpt3 file:PATH | command:CMD | off
                         where a printer port prints (default off)
  --lpt1-fault|--lpt2-fault|--lpt3-fault KIND[@BYTES][xCOUNT]
                         KIND timeout, error or paper: the port answers with it
                         after BYTES bytes, COUNT times (0 or none: always)
)";
}

namespace {

// Applies the options of `args` in order; a later one overrides an earlier one.
std::optional<std::string> apply_arguments(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // The short forms players try first; as adapter letters they would start the game.
        if (arg == "-h") arg = "--help";
        if (arg == "-v") arg = "--version";
        if (arg.rfind("--", 0) != 0) {
            options.program_arguments.push_back(arg);
            continue;
        }
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") options.show_help = true;
        else if (arg == "--version") options.show_version = true;
        else if (arg == "--headless") options.headless = true;
        else if (arg == "--reference-clock") options.reference_clock = true;
        else if (arg == "--terminal") options.terminal = true;
        else if (arg == "--fullscreen") options.fullscreen = options.fullscreen_chosen = true;
        else if (arg == "--no-fullscreen") {
            options.fullscreen = false;
            options.fullscreen_chosen = true;
        }
        else if (arg == "--mouse") options.machine.mouse = true;
        else if (arg == "--mute") options.muted = true;
        else if (arg == "--no-mute") options.muted = false;
        else if (arg == "--pause-when-unfocused") options.pause_when_unfocused = true;
        else if (arg == "--no-pause-when-unfocused") options.pause_when_unfocused = false;
        else if (arg == "--mute-when-unfocused") options.mute_when_unfocused = true;
        else if (arg == "--no-mute-when-unfocused") options.mute_when_unfocused = false;
        else if (arg == "--window-size") {
            // No screen is wider than 16384 pixels; less than half the picture is unreadable.
            const auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !to_int(v.substr(0, x), options.window_width) ||
                !to_int(v.substr(x + 1), options.window_height) || options.window_width < 320 ||
                options.window_height < 240 || options.window_width > 16384 || options.window_height > 16384)
                return "--window-size needs WIDTHxHEIGHT, from 320x240 to 16384x16384";
        } else if (arg == "--monochrome") {
            // The phosphors of the monochrome monitors of the day.
            if (!value(v)) return "--monochrome needs white, amber or green";
            if (v == "white") options.phosphor = 0xFFFFFF;
            else if (v == "amber") options.phosphor = 0xFFB000;
            else if (v == "green") options.phosphor = 0x33FF33;
            else return "--monochrome needs white, amber or green";
        } else if (arg == "--volume") {
            if (!value(v) || !to_int(v, options.volume) || options.volume < 0 || options.volume > 100)
                return "--volume needs a whole number from 0 to 100";
        }
        else if (arg == "--no-mouse") options.machine.mouse = false;
        else if (arg == "--settings") {
            if (!value(options.settings_file) || options.settings_file.empty())
                return "--settings needs a file, or none";
        } else if (arg == "--script") {
            if (!value(options.script_path)) return "--script needs a file";
        } else if (arg == "--dir") {
            if (!value(options.game_directory)) return "--dir needs a directory";
            if (options.game_directory.empty()) return "--dir needs a directory, not an empty name";
            if (auto problem = directory_problem(options.game_directory)) return "game directory " + *problem;
        } else if (arg == "--scale") {
            options.scale_chosen = true;
            // No screen holds more than 64 times 640 x 480; the window host fits it to the real one.
            if (value(v) && v == "fit") options.scale = 0;
            else if (v.empty() || !to_int(v, options.scale) || options.scale < 1 || options.scale > 64)
                return "--scale needs a whole number from 1 to 64, or fit";
        } else if (arg == "--aspect") {
            if (!value(v) || (v != "4:3" && v != "square")) return "--aspect needs 4:3 or square";
            options.square_pixels = v == "square";
        } else if (arg == "--machine-adapter") {
            if (!value(v)) return "--machine-adapter needs a name";
            auto kind = machine::adapter_named(v);
            if (!kind) return "unknown adapter '" + v + "'";
            machine::choose_adapter(options.machine, *kind);
        } else if (arg == "--floppies") {
            if (!value(v) || !to_int(v, options.machine.floppy_drives) || options.machine.floppy_drives < 1 ||
                options.machine.floppy_drives > 2)
                return "--floppies takes 1 or 2";
        } else if (arg == "--drive") {
            if (!value(v) || v.size() < 3 || v[1] != '=') return "--drive takes X=PATH";
            const int letter = std::toupper(static_cast<unsigned char>(v[0])) - 'A';
            if (letter < 0 || letter > 4) return "--drive maps drives A: to E: only";
            const std::string drive = std::string(1, char('A' + letter)) + ":";
            if (auto problem = directory_problem(v.substr(2))) return "drive " + drive + " " + *problem;
            options.machine.drives[size_t(letter)] = std::filesystem::path(v.substr(2));
        } else if (arg.size() == 6 && arg.rfind("--lpt", 0) == 0 && arg[5] >= '1' && arg[5] <= '3') {
            auto& printer = options.machine.printers[size_t(arg[5] - '1')];
            if (!value(v)) return arg + " needs a target";
            if (v == "off") printer.target = machine::PrinterConfig::Target::switched_off;
            else if (v.rfind("file:", 0) == 0) {
                printer.target = machine::PrinterConfig::Target::file;
                printer.destination = v.substr(5);
            } else if (v.rfind("command:", 0) == 0) {
                printer.target = machine::PrinterConfig::Target::command;
                printer.destination = v.substr(8);
            } else {
                return arg + " takes file:PATH, command:CMD or off";
            }
        } else if (arg.size() == 12 && arg.rfind("--lpt", 0) == 0 && arg.substr(6) == "-fault" && arg[5] >= '1' &&
                   arg[5] <= '3') {
            if (!value(v)) return arg + " needs a fault";
            if (auto error = parse_fault(v, options.machine.printers[size_t(arg[5] - '1')])) return error;
        } else {
            return "unknown option '" + arg + "' (see --help)";
        }
    }
    return std::nullopt;
}

// The settings file the run reads: --settings FILE (none: no file), else the
// player's. Headless runs are scripted and read none unless told to, so a player's
// settings never change a script's run.
std::optional<std::filesystem::path> settings_file_to_read(const std::vector<std::string>& args, bool& named) {
    std::optional<std::string> chosen;
    bool headless = false;
    for (size_t i = 0; i < args.size(); ++i) {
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

std::optional<std::string> parse_options(int argc, char** argv, Options& options) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool named = false;
    if (const auto file = settings_file_to_read(args, named)) {
        std::error_code ec;
        if (!named) options.settings_template = *file;
        if (named || std::filesystem::exists(*file, ec)) {
            const SettingsRead read = read_settings_file(*file);
            if (read.error) return *read.error;
            for (const SettingArgument& setting : read.settings)
                if (auto error = apply_arguments(setting.arguments, options)) return setting.place + ": " + *error;
        }
    }
    if (auto error = apply_arguments(args, options)) return error;
    if (options.show_help || options.show_version) return std::nullopt;
    if (options.headless && options.script_path.empty()) return "--headless needs --script FILE";
    if (!options.headless && !options.script_path.empty()) return "--script needs --headless (a window takes no script)";
    if (options.reference_clock && !options.headless) return "--reference-clock needs --headless";
    if (options.headless && options.terminal) return "--headless and --terminal exclude each other";
    if (options.game_directory.empty()) {
        std::string fallback_reason;
        options.game_directory = default_game_directory(argv[0], fallback_reason);
        if (!fallback_reason.empty()) options.notes.push_back(fallback_reason);
    }
    if (auto problem = directory_problem(options.game_directory)) return "game directory " + *problem;
    std::error_code ec;
    const auto game = std::filesystem::absolute(options.game_directory, ec);
    if (!options.machine.drives[2]) options.machine.drives[2] = game;
    return std::nullopt;
}

}  // namespace hosts
