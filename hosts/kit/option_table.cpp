// option_table.cpp: the options, a row each: names, help, setting and effect.
#include "hosts/kit/option_table.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "hosts/kit/platform/folder_words.h"
#include "machine/adapter_names.h"
#include "pc/system_bios.h"

namespace hosts {
namespace {

using Form = OptionForm;
using Group = OptionGroup;
using Result = std::optional<std::string>;

// Holds the command-line options as one constant table, in which each row carries its names, help,
// settings-file entry and the function that applies it. An apply function receives the Options
// being built and the option as given, writes its field, and returns nothing on success or a
// complete message on failure. Values are checked here, so numbers go through to_int and existing
// directories through directory_problem before a row reports success. Printer ports share their
// setters, which read the port number from the option's written name. The rest of the program sees
// the table and section list as read-only spans.
bool to_int(std::string_view s, int& out) {
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text has to be a number: "12x" stops at the x and is refused, as are an empty
    // text, a leading space and a plus sign. A minus sign is accepted, so callers check the range
    // themselves.
    return ec == std::errc{} && ptr == s.data() + s.size();
}

// "timeout", "error" or "paper", optionally "@BYTES" (after that many bytes) and
// "xCOUNT" (for that many answers).
Result parse_fault(std::string_view text, machine::PrinterConfig& printer) {
    // The kind ends at the first '@' or 'x', which works because none of the three kinds contains
    // either character. "timeout@100x3" gives "timeout"; with no tag at all the whole text is the
    // kind.
    std::string_view kind = text.substr(0, text.find_first_of("@x"));
    namespace bits = pc::system_bios::printer_bits;
    if (kind == "timeout") printer.fault_status = bits::time_out;
    else if (kind == "error") printer.fault_status = bits::io_error;
    else if (kind == "paper") printer.fault_status = bits::out_of_paper;
    else return "unknown printer fault '" + std::string(kind) + "'";
    // What is left is either empty or starts with a tag, and the loop below relies on that.
    text.remove_prefix(kind.size());
    while (!text.empty()) {
        const char tag = text[0];
        text.remove_prefix(1);
        // The number runs up to the next tag or the end. For "@100x3" the first pass reads 100 as
        // the byte count and leaves "x3"; the second reads 3 as the answer count and leaves
        // nothing. The tags may come in either order, and a repeated tag replaces the earlier
        // number.
        const auto end = text.find_first_of("@x");
        int value = 0;
        // A tag with no number after it, as in "paper@", fails here because to_int refuses an
        // empty text.
        if (!to_int(text.substr(0, end), value) || value < 0) return std::string("bad number in printer fault");
        if (tag == '@') printer.fault_after_bytes = uint32_t(value);
        else printer.fault_count = uint32_t(value);
        // The next tag stays at the front for the following pass; without one the text is emptied,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return std::nullopt;
}

// The printer port an option of --lptN or --lptN-fault names.
machine::PrinterConfig& printer_of(Options& o, const GivenOption& g) { return o.machine.printers[size_t(g.written[5] - '1')]; }

// Serves all three ports, so the row does not say which one is meant: printer_of takes it from the
// sixth character of the written name. "--lpt2" has '2' there, and '2' - '1' selects printers[1].
// A row using this setter must therefore have a name with the port digit in that place, within the
// range of the printers array.
Result set_printer(Options& o, const GivenOption& g) {
    auto& printer = printer_of(o, g);
    const std::string_view v = g.value;
    if (v == "off") {
        // Only the target changes; a destination set by an earlier option stays in the struct.
        printer.target = machine::PrinterConfig::Target::switched_off;
    } else if (v.starts_with("file:")) {
        printer.target = machine::PrinterConfig::Target::file;
        // Everything after the five characters of "file:" is the path, further colons included. It
        // is not checked here, so a bad path does not stop the option from being accepted.
        printer.destination = std::string(v.substr(5));
    } else if (v.starts_with("command:")) {
        printer.target = machine::PrinterConfig::Target::command;
        // The command is kept as one string, spaces and all; nothing is split here.
        printer.destination = std::string(v.substr(8));
    } else {
        return std::string(g.written) + " takes file:PATH, command:CMD or off";
    }
    return std::nullopt;
}

// The table is constexpr and cannot hold a vector, so the adapter row stores this function and the
// list is built on each call. It comes from the machine's own adapter names, so an adapter added
// there appears without a change here.
std::vector<OptionChoice> adapter_choices() {
    std::vector<OptionChoice> choices;
    for (const machine::AdapterName& adapter : machine::adapter_names()) choices.push_back({adapter.name, adapter.title});
    return choices;
}

// The same port lookup works for "--lpt3-fault", because the suffix comes after the digit. The
// fault is kept apart from the target: setting one leaves the other as it was.
Result set_printer_fault(Options& o, const GivenOption& g) { return parse_fault(g.value, printer_of(o, g)); }

// Every option, in --help's order within each group; the settings template takes
// them in this order within each section.
constexpr OptionRow rows[] = {
    {.name = "dir",
     .form = Form::value,
     .value_form = "PATH",
     .help = platform::game_directory_help,
     .missing = "needs a directory",
     .setting = {.section = "game",
                 .key = "dir",
                 .explanation = platform::game_directory_explanation,
                 .example = platform::game_directory_example},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         o.game_directory = std::string(g.value);
         // The empty name is caught first to give a plain message; directory_problem would only
         // quote an empty pair of marks.
         if (o.game_directory.empty()) return "--dir needs a directory, not an empty name";
         // A directory named by the player has to exist already, whereas default_game_directory
         // makes its own. The problem text starts with the quoted path, so the two parts read as
         // one sentence: game directory 'saves' does not exist.
         if (auto problem = directory_problem(o.game_directory)) return "game directory " + *problem;
         return std::nullopt;
     }},
    {.name = "terminal",
     .help = "play in this terminal (locally or over SSH): text in\n"
             "its colours, the Jigsaw's pictures as sixel or kitty\n"
             "images or half blocks, keys and mouse; Ctrl+C asks the\n"
             "program's own \"Quit?\", Ctrl+Z suspends",
     .apply = [](Options& o, const GivenOption&) -> Result {
         // A row without a value ignores what it is given and cannot fail. Combining it with other
         // host choices, such as headless, is not checked here.
         o.terminal = true;
         return std::nullopt;
     }},
    {.name = "headless",
     .help = "run without a window or sound, on a virtual clock",
     .apply = [](Options& o, const GivenOption&) -> Result {
         o.headless = true;
         return std::nullopt;
     }},
    {.name = "script",
     .form = Form::value,
     .value_form = "FILE",
     .help = "commands for the headless host (see tangloo(6))",
     .missing = "needs a file",
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // Only the name is kept; a file that cannot be read is not noticed at this point.
         o.script_path = std::string(g.value);
         return std::nullopt;
     }},
    {.name = "reference-clock",
     .help = "headless: every call takes its time and nothing is\n"
             "jumped over, as on a PC that never sleeps (slower;\n"
             "gives the same run as without it)",
     .apply = [](Options& o, const GivenOption&) -> Result {
         o.reference_clock = true;
         return std::nullopt;
     }},
    {.name = "settings",
     .form = Form::value,
     .value_form = "FILE|none",
     .help = platform::settings_file_help,
     .missing = "needs a file, or none",
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // The word none is stored like any file name, so telling it from a real file is left to
         // whoever reads this field.
         o.settings_file = std::string(g.value);
         if (o.settings_file.empty()) return "--settings needs a file, or none";
         return std::nullopt;
     }},
    {.name = "scale",
     .form = Form::value,
     .value_form = "N|fit",
     .help = "scale the window by whole multiples only (N = 1, 2, ...),\n"
             "or fit it to the window (the default)",
     .missing = "needs a whole number from 1 to 64, or fit",
     .setting = {.section = "window",
                 .key = "scale",
                 .explanation = "Whole multiples only, 1 to 64 (a scale the screen cannot hold becomes the largest\n"
                                "that fits), or fit: the picture fills the window, whatever its size.",
                 .example = "scale = fit"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // Set for "fit" as well, so that asking for the default can be told from not asking at
         // all.
         o.scale_chosen = true;
         // No screen holds more than 64 times 640 x 480; the window host fits it to the real one.
         if (g.value == "fit") o.scale = 0;
         else if (!to_int(g.value, o.scale) || o.scale < 1 || o.scale > 64)
             return "--scale needs a whole number from 1 to 64, or fit";
         return std::nullopt;
     }},
    {.name = "aspect",
     .form = Form::value,
     .value_form = "4:3|square",
     .help = "the picture at the monitor's 4:3 (default: every row\n"
             "sharp, only the seams between rows mixed), or in\n"
             "square pixels at whole multiples of the adapter's\n"
             "own resolution (with --scale N: at most N times)",
     .missing = "needs 4:3 or square",
     .setting = {.section = "window",
                 .key = "aspect",
                 .explanation = "4:3: the picture at the monitor's shape, every row sharp; square: the adapter's\n"
                                "own pixels, square, at whole multiples of its resolution.",
                 .example = "aspect = 4:3"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // The value is checked before the flag is derived from it; otherwise a misspelt word
         // would silently mean 4:3.
         if (g.value != "4:3" && g.value != "square") return "--aspect needs 4:3 or square";
         o.square_pixels = g.value == "square";
         return std::nullopt;
     }},
    {.name = "window-size",
     .form = Form::value,
     .value_form = "WxH",
     .help = "open the window at W x H pixels (default: where and as\n"
             "large as it was last closed)",
     .missing = "needs WIDTHxHEIGHT, from 320x240 to 16384x16384",
     .setting = {.section = "window",
                 .key = "size",
                 .explanation = "The window's size to open at, WIDTHxHEIGHT in pixels (default: as it was last closed).",
                 .example = "size = 1280x960"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // No screen is wider than 16384 pixels; less than half the picture is unreadable.
         const auto x = g.value.find('x');
         // The text splits at the first x: "1280x960" gives 1280 and 960, while "1280x960x2" fails
         // because "960x2" is no number. The tests run left to right, so the limits are compared
         // only after both halves have been read. Both limits are inclusive.
         if (x == std::string_view::npos || !to_int(g.value.substr(0, x), o.window_width) ||
             !to_int(g.value.substr(x + 1), o.window_height) || o.window_width < 320 || o.window_height < 240 ||
             o.window_width > 16384 || o.window_height > 16384)
             return "--window-size needs WIDTHxHEIGHT, from 320x240 to 16384x16384";
         return std::nullopt;
     }},
    {.name = "fullscreen",
     .form = Form::toggle,
     .help = "start in fullscreen or not (Alt+Enter toggles it)",
     .setting = {.section = "window",
                 .key = "fullscreen",
                 .explanation = "Start in fullscreen (yes or no); Alt+Enter toggles it.",
                 .example = "fullscreen = no"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // The flag and the fact that it was chosen are kept separately, so an explicit "no"
         // differs from silence even though both leave fullscreen off.
         o.fullscreen = g.on;
         o.fullscreen_chosen = true;
         return std::nullopt;
     }},
    {.name = "monochrome",
     .form = Form::value,
     .value_form = "white|amber|green",
     .help = "window: the colour the Hercules (monochrome) monitor\n"
             "glows in (default white)",
     .missing = "needs white, amber or green",
     .setting = {.section = "window",
                 .key = "monochrome",
                 .explanation = "The colour the Hercules (monochrome) monitor glows in: white, amber or green.",
                 .example = "monochrome = white"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // The phosphors of the monochrome monitors of the day.
         if (g.value == "white") o.phosphor = 0xFFFFFF;
         else if (g.value == "amber") o.phosphor = 0xFFB000;
         else if (g.value == "green") o.phosphor = 0x33FF33;
         else return "--monochrome needs white, amber or green";
         return std::nullopt;
     }},
    {.name = "pause-when-unfocused",
     .form = Form::toggle,
     .help = "window: pause the game while another window has the\n"
             "keyboard",
     .setting = {.section = "window",
                 .key = "pause-when-unfocused",
                 .explanation = "Pause the game while another window has the keyboard (yes or no).",
                 .example = "pause-when-unfocused = no"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         o.pause_when_unfocused = g.on;
         return std::nullopt;
     }},
    {.name = "mute-when-unfocused",
     .form = Form::toggle,
     .help = "window: mute the game while another window has the\n"
             "keyboard",
     .setting = {.section = "window",
                 .key = "mute-when-unfocused",
                 .explanation = "Mute the game while another window has the keyboard (yes or no).",
                 .example = "mute-when-unfocused = no"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         o.mute_when_unfocused = g.on;
         return std::nullopt;
     }},
    {.name = "volume",
     .form = Form::value,
     .value_form = "N",
     .help = "the sound's level, 0 to 100 percent (default 100)",
     .missing = "needs a whole number from 0 to 100",
     .setting = {.section = "sound",
                 .key = "volume",
                 .explanation = "The sound's level, 0 to 100 percent.",
                 .example = "volume = 100"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // Both ends are allowed: 0 is a valid level, held apart from the mute flag, which is a
         // separate field.
         if (!to_int(g.value, o.volume) || o.volume < 0 || o.volume > 100)
             return "--volume needs a whole number from 0 to 100";
         return std::nullopt;
     }},
    {.name = "mute",
     .form = Form::toggle,
     .help = "start muted, or not (Shift+F11 toggles it)",
     .setting = {.section = "sound",
                 .key = "mute",
                 .explanation = "Start muted (yes or no); Shift+F11 toggles it.",
                 .example = "mute = no"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         o.muted = g.on;
         return std::nullopt;
     }},
    {.name = "help",
     .short_name = 'h',
     .help = "this text",
     .apply = [](Options& o, const GivenOption&) -> Result {
         o.show_help = true;
         return std::nullopt;
     }},
    {.name = "version",
     .short_name = 'v',
     .help = "the version and the font's licence",
     .apply = [](Options& o, const GivenOption&) -> Result {
         o.show_version = true;
         return std::nullopt;
     }},

    {.name = "machine-adapter",
     .form = Form::value,
     .group = Group::machine,
     .value_form = "hercules|cga|ega|tandy|vga",
     .help = "the adapter the BIOS reports (default vga)",
     .missing = "needs a name",
     .setting = {.section = "machine",
                 .key = "adapter",
                 .explanation = "The adapter the machine's BIOS reports: hercules, cga, ega, tandy or vga.",
                 .example = "adapter = vga"},
     .page = true,
     .choices = adapter_choices,
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // The lookup yields nothing for an unknown name, so it must be tested before the value is
         // used.
         const auto kind = machine::adapter_named(std::string(g.value));
         if (!kind) return "unknown adapter '" + std::string(g.value) + "'";
         // The whole machine configuration is passed, not one field, so what goes with an adapter
         // is decided in the machine's code and not repeated here.
         machine::choose_adapter(o.machine, *kind);
         return std::nullopt;
     }},
    {.name = "mouse",
     .form = Form::toggle,
     .group = Group::machine,
     .help = "a mouse driver installed (the default), or none",
     .setting = {.section = "machine",
                 .key = "mouse",
                 .explanation = "A mouse driver installed (yes or no).",
                 .example = "mouse = yes"},
     .page = true,
     .on_by_default = true,
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // This row is marked on_by_default, unlike the other toggles in the table.
         o.machine.mouse = g.on;
         return std::nullopt;
     }},
    {.name = "floppies",
     .form = Form::value,
     .group = Group::machine,
     .value_form = "1|2",
     .help = "floppy drives A: and B: (default 1)",
     .missing = "takes 1 or 2",
     .setting = {.section = "machine",
                 .key = "floppies",
                 .explanation = "Floppy drives: 1 (A:) or 2 (A: and B:).",
                 .example = "floppies = 1"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         // The count is written straight into the machine configuration and then checked, so the
         // message is what marks a value as unusable.
         if (!to_int(g.value, o.machine.floppy_drives) || o.machine.floppy_drives < 1 || o.machine.floppy_drives > 2)
             return "--floppies takes 1 or 2";
         return std::nullopt;
     }},
    {.name = "drive",
     .form = Form::value,
     .group = Group::machine,
     .value_form = "X=PATH",
     .help = "map drive A: to E: to a host directory",
     .missing = "takes X=PATH",
     .setting = {.section = "machine",
                 .key = "drive",
                 .explanation = "A drive from A: to E: mapped to a host directory, as LETTER=PATH; one line a drive.",
                 .example = "drive = A=/home/player/floppy"},
     .apply = [](Options& o, const GivenOption& g) -> Result {
         const std::string_view v = g.value;
         // Three characters are the least that can hold a letter, '=' and a path, so "A=" is
         // refused. The length test also has to come first, as it makes reading v[1] valid.
         if (v.size() < 3 || v[1] != '=') return "--drive takes X=PATH";
         // The cast is needed because toupper is undefined for negative values, which a plain char
         // can hold for non-ASCII bytes. Either case works: "c=/games" gives 'C' - 'A' = 2.
         const int letter = std::toupper(static_cast<unsigned char>(v[0])) - 'A';
         // This also catches characters that are not letters: '1' lies below 'A' and gives a
         // negative number, which must not reach the array index below.
         if (letter < 0 || letter > 4) return "--drive maps drives A: to E: only";
         // Built from the number, so messages show the drive in upper case however it was typed.
         const std::string drive = std::string(1, char('A' + letter)) + ":";
         const std::string path(v.substr(2));
         // The directory must exist when the option is applied. The drive is assigned only after
         // this check, so a failed mapping leaves an earlier one in place.
         if (auto problem = directory_problem(path)) return "drive " + drive + " " + *problem;
         // The letter is the index, A: being 0 and E: 4. Giving the same drive again replaces its
         // directory, while different drives add up.
         o.machine.drives[size_t(letter)] = std::filesystem::path(path);
         return std::nullopt;
     }},
    {.name = "lpt1",
     .form = Form::value,
     .group = Group::machine,
     .value_form = "file:PATH | command:CMD | off",
     .help = "where a printer port prints (default off)",
     .help_names = "--lpt1|--lpt2|--lpt3",
     .missing = "needs a target",
     .setting = {.section = "printers",
                 .key = "lpt1",
                 .explanation = "Where a printer port prints: file:PATH, command:CMD or off (a switched-off printer).\n"
                                "lpt2 and lpt3 are the other ports.",
                 .example = "lpt1 = command:lpr"},
     .apply = set_printer},
    {.name = "lpt2",
     .form = Form::value,
     .group = Group::machine,
     .missing = "needs a target",
     .setting = {.section = "printers", .key = "lpt2"},
     .apply = set_printer},
    {.name = "lpt3",
     .form = Form::value,
     .group = Group::machine,
     .missing = "needs a target",
     .setting = {.section = "printers", .key = "lpt3"},
     .apply = set_printer},
    {.name = "lpt1-fault",
     .form = Form::value,
     .group = Group::machine,
     .value_form = "KIND[@BYTES][xCOUNT]",
     .help = "KIND timeout, error or paper: the port answers with it\n"
             "after BYTES bytes, COUNT times (0 or none: always)",
     .help_names = "--lpt1-fault|--lpt2-fault|--lpt3-fault",
     .missing = "needs a fault",
     .apply = set_printer_fault},
    {.name = "lpt2-fault", .form = Form::value, .group = Group::machine, .missing = "needs a fault", .apply = set_printer_fault},
    {.name = "lpt3-fault", .form = Form::value, .group = Group::machine, .missing = "needs a fault", .apply = set_printer_fault},
};

// Every section named by a row above appears here. The order is this list's own and differs from
// the rows, which begin with "game".
constexpr std::string_view sections[] = {"window", "sound", "game", "machine", "printers"};

}  // namespace

// Returns nothing when the path is a directory that can be reached, else a phrase starting with
// the quoted path. Callers put their own subject in front, such as "drive B: ", so the phrase must
// keep working as the end of a sentence.
std::optional<std::string> directory_problem(const std::string& path) {
    std::error_code ec;
    // The error_code form reports failures without throwing. Links are followed, so a link to a
    // directory passes.
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing path can set ec too and would then get the vaguer
    // message below.
    if (status.type() == std::filesystem::file_type::not_found) return "'" + path + "' does not exist";
    // Covers paths whose state cannot be learned, for instance when a parent directory may not be
    // searched.
    if (ec) return "'" + path + "' cannot be reached (" + ec.message() + ")";
    // Uses the status already fetched, so the disk is not asked twice and all the tests judge the
    // same answer.
    if (!std::filesystem::is_directory(status)) return "'" + path + "' is not a directory";
    return std::nullopt;
}

// The span points at an array that lives as long as the program, so callers may keep it and its
// rows without copying. It keeps the table's order.
std::span<const OptionRow> option_table() { return rows; }
std::span<const std::string_view> setting_sections() { return sections; }

}  // namespace hosts
