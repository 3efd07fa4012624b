// settings_file.cpp: reading and first writing of the player's settings file.
#include "hosts/settings_file.h"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "hosts/platform/player_folders.h"

namespace hosts {
namespace fs = std::filesystem;
namespace {

// Reads the player's settings file into command-line arguments and writes a commented template
// when there is none. The settings table serves both: the reader finds a row by section and key
// and takes the option name and Kind from it, while the template walks the rows in order. A row
// added to the table is thus accepted and documented at once, provided the command line knows its
// option. Reading reports trouble through SettingsRead::error, writing through its bool result.
enum class Kind {
    value,   // key = VALUE is --option VALUE
    switch_  // key = yes|no is --option or --no-option
};

// One row of the table. The key in the file and the option may differ: "size" in [window] stands
// for --window-size, and "adapter" in [machine] for --machine-adapter.
struct Setting {
    std::string_view section;
    std::string_view key;
    std::string_view option;  // without its leading dashes
    Kind kind;
    std::string_view explanation;  // the template's comment, one line or more
    std::string_view example;      // the template's commented-out line
};

// Every setting, in the template's order. Each is also an option of the command line.
constexpr std::array<Setting, 17> settings{{
    {"window", "scale", "scale", Kind::value,
     "Whole multiples only, 1 to 64 (a scale the screen cannot hold becomes the largest\n"
     "that fits), or fit: the picture fills the window, whatever its size.",
     "scale = fit"},
    {"window", "aspect", "aspect", Kind::value,
     "4:3: the picture at the monitor's shape, every row sharp; square: the adapter's\n"
     "own pixels, square, at whole multiples of its resolution.",
     "aspect = 4:3"},
    {"window", "size", "window-size", Kind::value,
     "The window's size to open at, WIDTHxHEIGHT in pixels (default: as it was last closed).",
     "size = 1280x960"},
    {"window", "fullscreen", "fullscreen", Kind::switch_, "Start in fullscreen (yes or no); Alt+Enter toggles it.",
     "fullscreen = no"},
    {"window", "monochrome", "monochrome", Kind::value,
     "The colour the Hercules (monochrome) monitor glows in: white, amber or green.", "monochrome = white"},
    {"window", "pause-when-unfocused", "pause-when-unfocused", Kind::switch_,
     "Pause the game while another window has the keyboard (yes or no).", "pause-when-unfocused = no"},
    {"window", "mute-when-unfocused", "mute-when-unfocused", Kind::switch_,
     "Mute the game while another window has the keyboard (yes or no).", "mute-when-unfocused = no"},
    {"sound", "volume", "volume", Kind::value, "The sound's level, 0 to 100 percent.", "volume = 100"},
    {"sound", "mute", "mute", Kind::switch_, "Start muted (yes or no); Shift+F11 toggles it.", "mute = no"},
    {"game", "dir", "dir", Kind::value,
     "The game directory: drive C:, where the high scores, the manual and the pictures\n"
     "are (an existing directory; default: $XDG_DATA_HOME/tangloo).",
     "dir = /home/player/tangloo"},
    {"machine", "adapter", "machine-adapter", Kind::value,
     "The adapter the machine's BIOS reports: hercules, cga, ega, tandy or vga.", "adapter = vga"},
    {"machine", "mouse", "mouse", Kind::switch_, "A mouse driver installed (yes or no).", "mouse = yes"},
    {"machine", "floppies", "floppies", Kind::value, "Floppy drives: 1 (A:) or 2 (A: and B:).", "floppies = 1"},
    {"machine", "drive", "drive", Kind::value,
     "A drive from A: to E: mapped to a host directory, as LETTER=PATH; one line a drive.",
     "drive = A=/home/player/floppy"},
    {"printers", "lpt1", "lpt1", Kind::value,
     "Where a printer port prints: file:PATH, command:CMD or off (a switched-off printer).\n"
     "lpt2 and lpt3 are the other ports.",
     "lpt1 = command:lpr"},
    {"printers", "lpt2", "lpt2", Kind::value, "", ""},
    {"printers", "lpt3", "lpt3", Kind::value, "", ""},
}};

// Cuts blanks and '\r' from both ends, the latter so that CRLF files read alike. The result is a
// view into text and lives no longer than it does; text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<fs::path> player_settings_file() {
    const auto folder = platform::player_folder(platform::PlayerFolder::settings);
    if (!folder) return std::nullopt;
    return *folder / "settings.ini";
}

// Settings are returned in file order and repeats are kept, so several "drive" lines give several
// --drive arguments. The first bad line ends the reading with error set, leaving the earlier
// settings in the result.
SettingsRead read_settings_file(const fs::path& file) {
    SettingsRead read;
    std::ifstream in(file);
    if (!in) {
        read.error = file.string() + ": cannot be read";
        return read;
    }
    std::string section;
    std::string line_text;
    // Blank and comment lines are counted too, so the number in a message matches what an editor
    // shows.
    for (int number = 1; std::getline(in, line_text); ++number) {
        const std::string place = file.string() + " line " + std::to_string(number);
        // A view into line_text, valid only until the next getline; whatever is kept is copied
        // into a string.
        const std::string_view line = trimmed(line_text);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            // This also catches a lone "[", for which size() - 2 below would wrap round.
            if (line.back() != ']') {
                read.error = place + ": a section name must end with ']'";
                return read;
            }
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            bool known = false;
            // The known sections are those that occur in the table, so there is no second list to
            // keep in step; only the wording of the message below names them by hand.
            for (const Setting& setting : settings) known = known || setting.section == section;
            if (!known) {
                read.error = place + ": unknown section [" + section + "] (window, sound, game, machine and printers are known)";
                return read;
            }
            continue;
        }
        // The first '=' is the separator and later ones belong to the value: "drive =
        // A=/home/player/floppy" gives the key "drive" and the value "A=/home/player/floppy".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            read.error = place + ": expected NAME = VALUE, found '" + std::string(line) + "'";
            return read;
        }
        const std::string key(trimmed(line.substr(0, equals)));
        const std::string value(trimmed(line.substr(equals + 1)));
        const Setting* found = nullptr;
        // Section and key must both match, so a setting under the wrong heading, or before the
        // first one, is reported as unknown.
        for (const Setting& setting : settings)
            if (setting.section == section && setting.key == key) found = &setting;
        if (!found) {
            read.error = place + ": unknown setting '" + key + "'" +
                         (section.empty() ? std::string(" outside a section") : " in [" + section + "]");
            return read;
        }
        const std::string option = "--" + std::string(found->option);
        // "fullscreen = no" in [window] becomes the single argument --no-fullscreen. The words are
        // compared exactly, so "No" is refused.
        if (found->kind == Kind::switch_) {
            if (value == "yes" || value == "true" || value == "on") read.settings.push_back({place, {option}});
            else if (value == "no" || value == "false" || value == "off")
                read.settings.push_back({place, {"--no-" + std::string(found->option)}});
            else {
                read.error = place + ": " + key + " takes yes or no, not '" + value + "'";
                return read;
            }
        } else {
            // Refused here, where the message can still name the file and line. Whether a value
            // that is present makes sense is not checked here.
            if (value.empty()) {
                read.error = place + ": " + key + " needs a value";
                return read;
            }
            // Option and value stay separate arguments, so a path with spaces needs no quoting:
            // "size = 1280x960" gives {"--window-size", "1280x960"}.
            read.settings.push_back({place, {option, value}});
        }
    }
    return read;
}

// Only headings are written as live lines; explanations and examples are commented out, so reading
// the untouched template back yields no settings.
std::string settings_template() {
    std::ostringstream out;
    out << "# Tangloo's settings. Each is also a command-line option (tangloo --help), and\n"
           "# the command line wins. Remove the '#' before a setting to change it; a line\n"
           "# starting with '#' or ';' is a comment.\n";
    std::string_view section;
    for (const Setting& setting : settings) {
        // A heading is written whenever the section differs from the row before, so the rows of
        // one section must stay together in the table or its heading would appear twice.
        if (setting.section != section) {
            section = setting.section;
            out << "\n[" << section << "]\n";
        }
        if (!setting.explanation.empty()) {
            std::string_view rest = setting.explanation;
            while (!rest.empty()) {
                // Each line of the explanation gets its own "# ". For scale the first pass writes
                // up to "becomes the largest"; the second finds no '\n', so end is npos, substr
                // takes the rest and the loop ends.
                const auto end = rest.find('\n');
                out << "# " << rest.substr(0, end) << "\n";
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            }
        }
        // No space follows this '#', so removing it leaves a setting ready to use. The lpt2 and
        // lpt3 rows have neither explanation nor example and add nothing here, yet are still
        // accepted when read.
        if (!setting.example.empty()) out << "#" << setting.example << "\n";
    }
    return out.str();
}

bool write_settings_template_if_missing(const fs::path& file) {
    std::error_code ec;
    // A file that is there counts as success. If the check itself fails, ec is set and the result
    // is false, rather than risk writing over a file that could not be seen.
    if (fs::exists(file, ec) || ec) return !ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // Written beside and moved in whole, so another copy starting at once never reads half of it.
    const fs::path part = file.string() + ".new";
    {
        std::ofstream out(part, std::ios::trunc);
        out << settings_template();
        // The stream buffers its output, so an error such as a full disk may show only when it is
        // flushed. The enclosing block closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    // Looked for again because rename would replace a file that appeared since the first check;
    // that file is kept and the new copy dropped.
    if (fs::exists(file, ec)) {
        fs::remove(part, ec);
        return true;
    }
    fs::rename(part, file, ec);
    return !ec;
}

}  // namespace hosts
