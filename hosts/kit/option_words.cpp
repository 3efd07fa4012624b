// option_words.cpp: the option table read: the words that name its options, a
// command line applied through it, and --help written from it.
#include "hosts/kit/option_table.h"

namespace hosts {
namespace {

// --help's column for the texts.
constexpr size_t help_column = 25;

}  // namespace

NamedOption option_named(std::string_view word) {
    if (word.size() == 2 && word[0] == '-')
        for (const OptionSpec& spec : option_table())
            if (spec.short_name != 0 && spec.short_name == word[1]) return {&spec, true};
    if (!word.starts_with("--")) return {};
    word.remove_prefix(2);
    for (const OptionSpec& spec : option_table())
        if (spec.name == word) return {&spec, true};
    if (word.starts_with("no-"))
        for (const OptionSpec& spec : option_table())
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
    for (const OptionSpec& spec : option_table()) {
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
