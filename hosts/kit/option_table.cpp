// option_table.cpp: the options, each a row: its names, help, setting and effect.
#include "hosts/kit/option_table.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "machine/adapter_names.h"
#include "pc/system_bios.h"

namespace hosts {
namespace {

using Form = OptionForm;
using Group = OptionGroup;
using Result = std::optional<std::string>;

bool to_int(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && ptr == s.data() + s.size();
}

// "timeout", "error" or "paper", optionally "@BYTES" (after that many bytes) and
// "xCOUNT" (for that many answers).
Result parse_fault(std::string_view text, machine::PrinterConfig& printer) {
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

// The printer port an option of --lptN or --lptN-fault names.
machine::PrinterConfig& printer_of(Options& o, const GivenOption& g) { return o.machine.printers[size_t(g.written[5] - '1')]; }

Result set_printer(Options& o, const GivenOption& g) {
    auto& printer = printer_of(o, g);
    const std::string_view v = g.value;
    if (v == "off") {
        printer.target = machine::PrinterConfig::Target::switched_off;
    } else if (v.starts_with("file:")) {
        printer.target = machine::PrinterConfig::Target::file;
        printer.destination = std::string(v.substr(5));
    } else if (v.starts_with("command:")) {
        printer.target = machine::PrinterConfig::Target::command;
        printer.destination = std::string(v.substr(8));
    } else {
        return std::string(g.written) + " takes file:PATH, command:CMD or off";
    }
    return std::nullopt;
}

Result set_printer_fault(Options& o, const GivenOption& g) { return parse_fault(g.value, printer_of(o, g)); }

constexpr std::string_view lpt_help =
    "where a printer port prints (default off)";
constexpr std::string_view lpt_fault_help =
    "KIND timeout, error or paper: the port answers with it\n"
    "after BYTES bytes, COUNT times (0 or none: always)";
constexpr std::string_view lpt_setting =
    "Where a printer port prints: file:PATH, command:CMD or off (a switched-off printer).\n"
    "lpt2 and lpt3 are the other ports.";

// Every option, in --help's order within each group; the settings template takes
// them in this order within each section.
constexpr OptionSpec rows[] = {
    {"dir", 0, Form::value, Group::host, "PATH",
     "game directory: drive C: and the starting directory\n"
     "(default: $XDG_DATA_HOME/tangloo or\n"
     "~/.local/share/tangloo, made and given the manual\n"
     "and pictures on first use)",
     "", "needs a directory",
     {"game", "dir",
      "The game directory: drive C:, where the high scores, the manual and the pictures\n"
      "are (an existing directory; default: $XDG_DATA_HOME/tangloo).",
      "dir = /home/player/tangloo"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         o.game_directory = std::string(g.value);
         if (o.game_directory.empty()) return "--dir needs a directory, not an empty name";
         if (auto problem = directory_problem(o.game_directory)) return "game directory " + *problem;
         return std::nullopt;
     }},
    {"terminal", 0, Form::flag, Group::host, "",
     "play in this terminal (locally or over SSH): text in\n"
     "its colours, the Jigsaw's pictures as sixel or kitty\n"
     "images or half blocks, keys and mouse; Ctrl+C asks the\n"
     "program's own \"Quit?\", Ctrl+Z suspends",
     "", "", {}, false, [](Options& o, const GivenOption&) -> Result {
         o.terminal = true;
         return std::nullopt;
     }},
    {"headless", 0, Form::flag, Group::host, "", "run without a window or sound, on a virtual clock", "", "", {}, false,
     [](Options& o, const GivenOption&) -> Result {
         o.headless = true;
         return std::nullopt;
     }},
    {"script", 0, Form::value, Group::host, "FILE", "commands for the headless host (see tangloo(6))", "",
     "needs a file", {}, false, [](Options& o, const GivenOption& g) -> Result {
         o.script_path = std::string(g.value);
         return std::nullopt;
     }},
    {"reference-clock", 0, Form::flag, Group::host, "",
     "headless: every call takes its time and nothing is\n"
     "jumped over, as on a PC that never sleeps (slower;\n"
     "gives the same run as without it)",
     "", "", {}, false, [](Options& o, const GivenOption&) -> Result {
         o.reference_clock = true;
         return std::nullopt;
     }},
    {"settings", 0, Form::value, Group::host, "FILE|none",
     "the settings file (default: settings.ini in\n"
     "$XDG_CONFIG_HOME/tangloo or ~/.config/tangloo, written\n"
     "with its explanations on first use; a headless run\n"
     "reads none unless named); the command line wins",
     "", "needs a file, or none", {}, false, [](Options& o, const GivenOption& g) -> Result {
         o.settings_file = std::string(g.value);
         if (o.settings_file.empty()) return "--settings needs a file, or none";
         return std::nullopt;
     }},
    {"scale", 0, Form::value, Group::host, "N|fit",
     "scale the window by whole multiples only (N = 1, 2, ...),\n"
     "or fit it to the window (the default)",
     "", "needs a whole number from 1 to 64, or fit",
     {"window", "scale",
      "Whole multiples only, 1 to 64 (a scale the screen cannot hold becomes the largest\n"
      "that fits), or fit: the picture fills the window, whatever its size.",
      "scale = fit"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         o.scale_chosen = true;
         // No screen holds more than 64 times 640 x 480; the window host fits it to the real one.
         if (g.value == "fit") o.scale = 0;
         else if (!to_int(g.value, o.scale) || o.scale < 1 || o.scale > 64)
             return "--scale needs a whole number from 1 to 64, or fit";
         return std::nullopt;
     }},
    {"aspect", 0, Form::value, Group::host, "4:3|square",
     "the picture at the monitor's 4:3 (default: every row\n"
     "sharp, only the seams between rows mixed), or in\n"
     "square pixels at whole multiples of the adapter's\n"
     "own resolution (with --scale N: at most N times)",
     "", "needs 4:3 or square",
     {"window", "aspect",
      "4:3: the picture at the monitor's shape, every row sharp; square: the adapter's\n"
      "own pixels, square, at whole multiples of its resolution.",
      "aspect = 4:3"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         if (g.value != "4:3" && g.value != "square") return "--aspect needs 4:3 or square";
         o.square_pixels = g.value == "square";
         return std::nullopt;
     }},
    {"window-size", 0, Form::value, Group::host, "WxH",
     "open the window at W x H pixels (default: where and as\n"
     "large as it was last closed)",
     "", "needs WIDTHxHEIGHT, from 320x240 to 16384x16384",
     {"window", "size", "The window's size to open at, WIDTHxHEIGHT in pixels (default: as it was last closed).",
      "size = 1280x960"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         // No screen is wider than 16384 pixels; less than half the picture is unreadable.
         const auto x = g.value.find('x');
         if (x == std::string_view::npos || !to_int(g.value.substr(0, x), o.window_width) ||
             !to_int(g.value.substr(x + 1), o.window_height) || o.window_width < 320 || o.window_height < 240 ||
             o.window_width > 16384 || o.window_height > 16384)
             return "--window-size needs WIDTHxHEIGHT, from 320x240 to 16384x16384";
         return std::nullopt;
     }},
    {"fullscreen", 0, Form::toggle, Group::host, "", "start in fullscreen or not (Alt+Enter toggles it)", "", "",
     {"window", "fullscreen", "Start in fullscreen (yes or no); Alt+Enter toggles it.", "fullscreen = no"}, false,
     [](Options& o, const GivenOption& g) -> Result {
         o.fullscreen = g.on;
         o.fullscreen_chosen = true;
         return std::nullopt;
     }},
    {"monochrome", 0, Form::value, Group::host, "white|amber|green",
     "window: the colour the Hercules (monochrome) monitor\n"
     "glows in (default white)",
     "", "needs white, amber or green",
     {"window", "monochrome", "The colour the Hercules (monochrome) monitor glows in: white, amber or green.",
      "monochrome = white"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         // The phosphors of the monochrome monitors of the day.
         if (g.value == "white") o.phosphor = 0xFFFFFF;
         else if (g.value == "amber") o.phosphor = 0xFFB000;
         else if (g.value == "green") o.phosphor = 0x33FF33;
         else return "--monochrome needs white, amber or green";
         return std::nullopt;
     }},
    {"pause-when-unfocused", 0, Form::toggle, Group::host, "",
     "window: pause the game while another window has the\n"
     "keyboard",
     "", "", {"window", "pause-when-unfocused", "Pause the game while another window has the keyboard (yes or no).",
              "pause-when-unfocused = no"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         o.pause_when_unfocused = g.on;
         return std::nullopt;
     }},
    {"mute-when-unfocused", 0, Form::toggle, Group::host, "",
     "window: mute the game while another window has the\n"
     "keyboard",
     "", "", {"window", "mute-when-unfocused", "Mute the game while another window has the keyboard (yes or no).",
              "mute-when-unfocused = no"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         o.mute_when_unfocused = g.on;
         return std::nullopt;
     }},
    {"volume", 0, Form::value, Group::host, "N", "the sound's level, 0 to 100 percent (default 100)", "",
     "needs a whole number from 0 to 100", {"sound", "volume", "The sound's level, 0 to 100 percent.", "volume = 100"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         if (!to_int(g.value, o.volume) || o.volume < 0 || o.volume > 100)
             return "--volume needs a whole number from 0 to 100";
         return std::nullopt;
     }},
    {"mute", 0, Form::toggle, Group::host, "", "start muted, or not (Shift+F11 toggles it)", "", "",
     {"sound", "mute", "Start muted (yes or no); Shift+F11 toggles it.", "mute = no"}, false,
     [](Options& o, const GivenOption& g) -> Result {
         o.muted = g.on;
         return std::nullopt;
     }},
    {"help", 'h', Form::flag, Group::host, "", "this text", "", "", {}, false,
     [](Options& o, const GivenOption&) -> Result {
         o.show_help = true;
         return std::nullopt;
     }},
    {"version", 'v', Form::flag, Group::host, "", "the version and the font's licence", "", "", {}, false,
     [](Options& o, const GivenOption&) -> Result {
         o.show_version = true;
         return std::nullopt;
     }},

    {"machine-adapter", 0, Form::value, Group::machine, "hercules|cga|ega|tandy|vga",
     "the adapter the BIOS reports (default vga)", "", "needs a name",
     {"machine", "adapter", "The adapter the machine's BIOS reports: hercules, cga, ega, tandy or vga.", "adapter = vga"},
     true,
     [](Options& o, const GivenOption& g) -> Result {
         const auto kind = machine::adapter_named(std::string(g.value));
         if (!kind) return "unknown adapter '" + std::string(g.value) + "'";
         machine::choose_adapter(o.machine, *kind);
         return std::nullopt;
     }},
    {"mouse", 0, Form::toggle, Group::machine, "", "a mouse driver installed (the default), or none", "", "",
     {"machine", "mouse", "A mouse driver installed (yes or no).", "mouse = yes"}, true,
     [](Options& o, const GivenOption& g) -> Result {
         o.machine.mouse = g.on;
         return std::nullopt;
     }},
    {"floppies", 0, Form::value, Group::machine, "1|2", "floppy drives A: and B: (default 1)", "", "takes 1 or 2",
     {"machine", "floppies", "Floppy drives: 1 (A:) or 2 (A: and B:).", "floppies = 1"}, false,
     [](Options& o, const GivenOption& g) -> Result {
         if (!to_int(g.value, o.machine.floppy_drives) || o.machine.floppy_drives < 1 || o.machine.floppy_drives > 2)
             return "--floppies takes 1 or 2";
         return std::nullopt;
     }},
    {"drive", 0, Form::value, Group::machine, "X=PATH", "map drive A: to E: to a host directory", "", "takes X=PATH",
     {"machine", "drive", "A drive from A: to E: mapped to a host directory, as LETTER=PATH; one line a drive.",
      "drive = A=/home/player/floppy"},
     false,
     [](Options& o, const GivenOption& g) -> Result {
         const std::string_view v = g.value;
         if (v.size() < 3 || v[1] != '=') return "--drive takes X=PATH";
         const int letter = std::toupper(static_cast<unsigned char>(v[0])) - 'A';
         if (letter < 0 || letter > 4) return "--drive maps drives A: to E: only";
         const std::string drive = std::string(1, char('A' + letter)) + ":";
         const std::string path(v.substr(2));
         if (auto problem = directory_problem(path)) return "drive " + drive + " " + *problem;
         o.machine.drives[size_t(letter)] = std::filesystem::path(path);
         return std::nullopt;
     }},
    {"lpt1", 0, Form::value, Group::machine, "file:PATH | command:CMD | off", lpt_help, "--lpt1|--lpt2|--lpt3",
     "needs a target", {"printers", "lpt1", lpt_setting, "lpt1 = command:lpr"}, false, set_printer},
    {"lpt2", 0, Form::value, Group::machine, "", "", "", "needs a target", {"printers", "lpt2", "", ""}, false,
     set_printer},
    {"lpt3", 0, Form::value, Group::machine, "", "", "", "needs a target", {"printers", "lpt3", "", ""}, false,
     set_printer},
    {"lpt1-fault", 0, Form::value, Group::machine, "KIND[@BYTES][xCOUNT]", lpt_fault_help,
     "--lpt1-fault|--lpt2-fault|--lpt3-fault", "needs a fault", {}, false, set_printer_fault},
    {"lpt2-fault", 0, Form::value, Group::machine, "", "", "", "needs a fault", {}, false, set_printer_fault},
    {"lpt3-fault", 0, Form::value, Group::machine, "", "", "", "needs a fault", {}, false, set_printer_fault},
};

constexpr std::string_view sections[] = {"window", "sound", "game", "machine", "printers"};

// --help's column for the texts.
constexpr size_t help_column = 25;

}  // namespace

std::optional<std::string> directory_problem(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) return "'" + path + "' does not exist";
    if (ec) return "'" + path + "' cannot be reached (" + ec.message() + ")";
    if (!std::filesystem::is_directory(status)) return "'" + path + "' is not a directory";
    return std::nullopt;
}

std::span<const OptionSpec> option_table() { return rows; }
std::span<const std::string_view> setting_sections() { return sections; }

NamedOption option_named(std::string_view word) {
    if (word.size() == 2 && word[0] == '-')
        for (const OptionSpec& spec : rows)
            if (spec.short_name != 0 && spec.short_name == word[1]) return {&spec, true};
    if (!word.starts_with("--")) return {};
    word.remove_prefix(2);
    for (const OptionSpec& spec : rows)
        if (spec.name == word) return {&spec, true};
    if (word.starts_with("no-"))
        for (const OptionSpec& spec : rows)
            if (spec.form == OptionForm::toggle && spec.name == word.substr(3)) return {&spec, false};
    return {};
}

std::vector<std::string> option_spellings(const OptionSpec& spec) {
    std::vector<std::string> words{"--" + std::string(spec.name)};
    if (spec.form == OptionForm::toggle) words.push_back("--no-" + std::string(spec.name));
    if (spec.short_name != 0) words.push_back(std::string("-") + spec.short_name);
    return words;
}

std::optional<std::string> apply_arguments(const std::vector<std::string>& args, Options& options, bool page_only) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const NamedOption named = option_named(word);
        // The short forms are options only as words of their own: as adapter letters
        // they would start the game.
        const bool option = named.spec && (!page_only || named.spec->page);
        if (!option && (page_only || !word.starts_with("--"))) {
            options.program_arguments.push_back(word);
            continue;
        }
        if (!option) return "unknown option '" + word + "' (see --help)";
        GivenOption given{word, {}, named.on};
        if (named.spec->form == OptionForm::value) {
            if (i + 1 >= args.size()) return word + " " + std::string(named.spec->missing);
            given.value = args[++i];
        }
        if (auto error = named.spec->apply(options, given)) return error;
    }
    return std::nullopt;
}

std::string option_help(OptionGroup group) {
    std::string text;
    for (const OptionSpec& spec : rows) {
        if (spec.group != group || spec.help.empty()) continue;
        std::string names;
        if (!spec.help_names.empty()) {
            names = spec.help_names;
        } else {
            if (spec.short_name != 0) names = std::string("-") + spec.short_name + ", ";
            names += "--" + std::string(spec.name);
            if (spec.form == OptionForm::toggle) names += ", --no-" + std::string(spec.name);
        }
        if (!spec.value_form.empty()) names += " " + std::string(spec.value_form);
        std::string line = "  " + names;
        // A long name stands on a line of its own, its text below it.
        if (line.size() + 1 > help_column) line += "\n" + std::string(help_column, ' ');
        else line += std::string(help_column - line.size(), ' ');
        std::string_view rest = spec.help;
        for (bool first = true; !rest.empty(); first = false) {
            const auto end = rest.find('\n');
            if (!first) line += std::string(help_column, ' ');
            line += std::string(rest.substr(0, end)) + "\n";
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        }
        text += line;
    }
    return text;
}

}  // namespace hosts
