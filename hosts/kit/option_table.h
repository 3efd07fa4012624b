// option_table.h: every option of the tangloo executable, once: its name and form,
// what --help says of it, the setting of the settings file that stands for it,
// whether the page takes it, and what it does to the Options. The parser, --help, the
// settings file's reader and template and the page's options all read this table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/kit/options.h"

namespace hosts {

enum class OptionForm {
    flag,    // --name
    toggle,  // --name and --no-name
    value,   // --name VALUE
};
enum class OptionGroup { host, machine };

// An option as the command line gave it.
struct GivenOption {
    std::string_view written;  // "--lpt2", "--no-mouse"
    std::string_view value;    // value options
    bool on = true;            // toggles: false for --no-name
};
// Applies the option to `options`; the message to show when its value is wrong.
using ApplyOption = std::optional<std::string> (*)(Options& options, const GivenOption& given);

// The settings file's line for an option: `key = VALUE` (or yes|no) in [section].
struct SettingEntry {
    std::string_view section = {};      // empty: no setting stands for the option
    std::string_view key = {};
    std::string_view explanation = {};  // the template's comment, one line or more
    std::string_view example = {};      // the template's commented-out line
};

// A value the page offers for an option, with the words its control shows.
struct OptionChoice {
    std::string_view value;  // "ega"
    std::string_view title;  // "EGA"
};

struct OptionRow {
    std::string_view name = {};  // without its leading dashes
    char short_name = 0;         // 'h' for -h; 0 for none
    OptionForm form = OptionForm::flag;
    OptionGroup group = OptionGroup::host;
    std::string_view value_form = {};  // --help's name for the value ("N|fit")
    // --help's text, one line or more; empty for an option told with the one before it.
    std::string_view help = {};
    std::string_view help_names = {};  // --help's names where they are not just this option's
    std::string_view missing = {};     // what a value option needs when none follows it
    SettingEntry setting = {};
    bool page = false;  // the page takes it too
    // What the page offers: a value option's values, the default first; a toggle's default.
    std::vector<OptionChoice> (*choices)() = nullptr;
    bool on_by_default = false;
    ApplyOption apply = nullptr;
};

std::span<const OptionRow> option_table();
// The settings file's sections, in the template's order.
std::span<const std::string_view> setting_sections();

// The option a command-line word names ("--no-mouse" names mouse), or none.
struct NamedOption {
    const OptionRow* row = nullptr;
    bool on = true;
};
NamedOption option_named(std::string_view word);

// Every word that names an option: "--scale", "--no-mouse", "-h".
std::vector<std::string> option_spellings(const OptionRow& row);

// Applies the options of `args` in order (a later one overrides an earlier one); words
// that are not options are the program's. With `page_only`, options the page does not
// take are the program's words too.
std::optional<std::string> apply_arguments(const std::vector<std::string>& args, Options& options,
                                           bool page_only = false);

// The --help text of the options, in the table's order within each group.
std::string option_help(OptionGroup group);

// Why `path` cannot serve as a drive's directory, if it cannot.
std::optional<std::string> directory_problem(const std::string& path);

}  // namespace hosts
