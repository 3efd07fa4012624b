// settings_file.cpp: reading and first writing of the player's settings file.
#include "hosts/kit/settings_file.h"

#include "hosts/kit/option_table.h"
#include "hosts/kit/whole_file_writing.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "hosts/kit/platform/player_folders.h"

namespace hosts {
namespace fs = std::filesystem;
namespace {

// Turns the settings file into command-line arguments and produces the commented template a new
// player starts from. Both directions work from option_table(): the reader looks up a row by
// section and key to get the option's name and form, and the template prints each row's
// explanation and example under its section. Trimming strips '\r' as well as blanks, so a file
// with CRLF line ends reads the same; the views it returns point into the caller's text.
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

// Stops at the first bad line. The settings gathered before it stay in the result, so a caller has
// to look at error before using them.
SettingsRead read_settings_file(const fs::path& file) {
    SettingsRead read;
    std::ifstream in(file);
    if (!in) {
        read.error = file.string() + ": cannot be read";
        return read;
    }
    std::string section;
    std::string line_text;
    for (int number = 1; std::getline(in, line_text); ++number) {
        const std::string place = file.string() + " line " + std::to_string(number);
        const std::string_view line = trimmed(line_text);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                read.error = place + ": a section name must end with ']'";
                return read;
            }
            // The check on the last character also covers a lone "[", which would otherwise make
            // size() - 2 wrap round.
            section = std::string(trimmed(line.substr(1, line.size() - 2)));
            bool known = false;
            for (const std::string_view name : setting_sections()) known = known || name == section;
            if (!known) {
                read.error = place + ": unknown section [" + section + "] (window, sound, game, machine and printers are known)";
                return read;
            }
            continue;
        }
        // Only the first '=' separates, so a value may hold more of them: "drive = A=/x" splits
        // into "drive" and "A=/x".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            read.error = place + ": expected NAME = VALUE, found '" + std::string(line) + "'";
            return read;
        }
        const std::string key(trimmed(line.substr(0, equals)));
        const std::string value(trimmed(line.substr(equals + 1)));
        const OptionRow* found = nullptr;
        for (const OptionRow& row : option_table())
            if (row.setting.section == section && row.setting.key == key) found = &row;
        if (!found) {
            read.error = place + ": unknown setting '" + key + "'" +
                         (section.empty() ? std::string(" outside a section") : " in [" + section + "]");
            return read;
        }
        const std::string option = "--" + std::string(found->name);
        // A toggle becomes one argument, --name or --no-name; any other form becomes two, the
        // option and its value. The accepted words are matched exactly, so "Yes" is an error.
        if (found->form == OptionForm::toggle) {
            if (value == "yes" || value == "true" || value == "on") read.settings.push_back({place, {option}});
            else if (value == "no" || value == "false" || value == "off")
                read.settings.push_back({place, {"--no-" + std::string(found->name)}});
            else {
                read.error = place + ": " + key + " takes yes or no, not '" + value + "'";
                return read;
            }
        } else {
            if (value.empty()) {
                read.error = place + ": " + key + " needs a value";
                return read;
            }
            read.settings.push_back({place, {option, value}});
        }
    }
    return read;
}

std::string settings_template() {
    std::ostringstream out;
    out << "# Tangloo's settings. Each is also a command-line option (tangloo --help), and\n"
           "# the command line wins. Remove the '#' before a setting to change it; a line\n"
           "# starting with '#' or ';' is a comment.\n";
    for (const std::string_view section : setting_sections()) {
        out << "\n[" << section << "]\n";
        for (const OptionRow& row : option_table()) {
            const SettingEntry& setting = row.setting;
            if (setting.section != section) continue;
            std::string_view rest = setting.explanation;
            while (!rest.empty()) {
                // Puts "# " before each line of the explanation. On the last line end is npos, so
                // substr takes all that remains and rest becomes empty, which ends the loop.
                const auto end = rest.find('\n');
                out << "# " << rest.substr(0, end) << "\n";
                rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            }
            if (!setting.example.empty()) out << "#" << setting.example << "\n";
        }
    }
    return out.str();
}

// With keep, a file the player already has is left alone and the result is still true.
bool write_settings_template_if_missing(const fs::path& file) {
    return write_whole_file(file, settings_template(), "settings", ExistingFile::keep);
}

}  // namespace hosts
