// option_words.cpp: the option table read: the words that name its options, a
// command line applied through it, and --help written from it.
#include "hosts/kit/option_table.h"

namespace hosts {
namespace {

// --help's column for the texts.
constexpr size_t help_column = 25;

}  // namespace

// Matches whole words only, so "--scale=2" names no row and the value has to come as the next
// word. The returned pointer points into the table itself.
NamedOption option_named(std::string_view word) {
    if (word.size() == 2 && word[0] == '-')
        for (const OptionRow& row : option_table())
            if (row.short_name != 0 && row.short_name == word[1]) return {&row, true};
    if (!word.starts_with("--")) return {};
    word.remove_prefix(2);
    // Full names go first, so an option whose own name begins with "no-" would win over a toggle's
    // negative form. "--no-mouse" is cut to "no-mouse", matches no full name, and then substr(3)
    // looks up "mouse" among the toggles alone.
    for (const OptionRow& row : option_table())
        if (row.name == word) return {&row, true};
    if (word.starts_with("no-"))
        for (const OptionRow& row : option_table())
            if (row.form == OptionForm::toggle && row.name == word.substr(3)) return {&row, false};
    return {};
}

std::vector<std::string> option_spellings(const OptionRow& row) {
    std::vector<std::string> words{"--" + std::string(row.name)};
    if (row.form == OptionForm::toggle) words.push_back("--no-" + std::string(row.name));
    if (row.short_name != 0) words.push_back(std::string("-") + row.short_name);
    return words;
}

// Stops at the first mistake, but what earlier words did to `options` stays done, so a caller that
// gets a message should not go on with them.
std::optional<std::string> apply_arguments(const std::vector<std::string>& args, Options& options, bool page_only) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const NamedOption named = option_named(word);
        // The short forms are options only as words of their own: as adapter letters
        // they would start the game.
        const bool option = named.row && (!page_only || named.row->page);
        // A stray "-x" or "E" goes to the program, while an unknown "--x" is refused as a likely
        // host option. With `page_only` nothing is unknown: what the page does not take is passed
        // on.
        if (!option && (page_only || !word.starts_with("--"))) {
            options.program_arguments.push_back(word);
            continue;
        }
        if (!option) return "unknown option '" + word + "' (see --help)";
        GivenOption given{word, {}, named.on};
        if (named.row->form == OptionForm::value) {
            // The next word becomes the value whatever it looks like, even with leading dashes;
            // ++i keeps the loop from reading it again as an option.
            if (i + 1 >= args.size()) return word + " " + std::string(named.row->missing);
            given.value = args[++i];
        }
        if (auto error = named.row->apply(options, given)) return error;
    }
    return std::nullopt;
}

std::string option_help(OptionGroup group) {
    std::string text;
    for (const OptionRow& row : option_table()) {
        if (row.group != group || row.help.empty()) continue;
        std::string names;
        if (!row.help_names.empty()) {
            names = row.help_names;
        } else {
            if (row.short_name != 0) names = std::string("-") + row.short_name + ", ";
            names += "--" + std::string(row.name);
            if (row.form == OptionForm::toggle) names += ", --no-" + std::string(row.name);
        }
        if (!row.value_form.empty()) names += " " + std::string(row.value_form);
        // With the column at 25, names of up to 22 characters (24 with the indent) share the line
        // with their text and keep at least one space before it; 23 or more push the text to the
        // next line.
        std::string line = "  " + names;
        // A long name stands on a line of its own, its text below it.
        if (line.size() + 1 > help_column) line += "\n" + std::string(help_column, ' ');
        else line += std::string(help_column - line.size(), ' ');
        std::string_view rest = row.help;
        // Each further line of the text is indented to the column. "a\nb" gives two lines, and a
        // newline at the very end adds no blank one.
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
