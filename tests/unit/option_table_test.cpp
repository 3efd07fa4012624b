// option_table_test.cpp: the option table against what is written about it: --help,
// the manual page (every option, and no other) and README and docs/ (no option that
// does not exist); and the page's options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/kit/option_table.h"
#include "hosts/kit/page_options.h"
#include "machine/adapter_names.h"

namespace {

namespace fs = std::filesystem;

std::string read_source(const fs::path& relative) {
    std::ifstream in(fs::path(TANGLOO_SOURCE_DIR) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> every_spelling() {
    std::set<std::string> words;
    for (const hosts::OptionRow& row : hosts::option_table())
        for (const std::string& word : hosts::option_spellings(row)) words.insert(word);
    return words;
}

// The options a roff text names (`\-\-no\-mouse` is --no-mouse), in order.
std::vector<std::string> roff_options(const std::string& text) {
    std::vector<std::string> found;
    const std::regex option(R"((?:^|[^\\a-z])((?:\\-){1,2}[a-z0-9]+(?:\\-[a-z0-9]+)*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.push_back(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    return found;
}

// The manual page apart from what it says of `tangloo import` (its synopsis line and
// its section), whose options are the import's own.
std::string manual_page_of_the_game() {
    std::istringstream page(read_source("desktop/tangloo.6.in"));
    std::string kept, line;
    bool import = false;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH")) import = false;
        if (line == ".B tangloo import" || line == ".SS Importing photos") import = true;
        else if (line.starts_with(".SS")) import = false;
        if (!import) kept += line + "\n";
    }
    return kept;
}

TEST(OptionTable, HelpTellsEveryOption) {
    const std::string help = hosts::usage_text();
    for (const hosts::OptionRow& row : hosts::option_table())
        for (const std::string& word : hosts::option_spellings(row))
            EXPECT_NE(help.find(word), std::string::npos) << word;
}

TEST(OptionTable, TheManualPageNamesEveryOptionAndSettingAndNoOtherOption) {
    const std::string page = manual_page_of_the_game();
    const std::vector<std::string> named = roff_options(page);
    const std::set<std::string> named_set(named.begin(), named.end());
    const std::set<std::string> known = every_spelling();
    for (const std::string& word : known) EXPECT_TRUE(named_set.count(word)) << "the manual page misses " << word;
    for (const std::string& word : named_set)
        EXPECT_TRUE(known.count(word)) << "the manual page names " << word << ", which tangloo does not have";
    const std::string settings = page.substr(page.find(".SH SETTINGS"));
    for (const hosts::OptionRow& row : hosts::option_table())
        if (!row.setting.section.empty()) {
            const std::string key = std::regex_replace(std::string(row.setting.key), std::regex("-"), "\\-");
            EXPECT_NE(settings.find(key), std::string::npos) << "SETTINGS misses " << row.setting.key;
        }
}

// The tangloo options a Markdown text names: in code spans and code blocks that are a
// tangloo command line (tangloo, the build's tangloo, scripts/run.sh), and with
// `bare_options` spans that start with an option; other programs' options (cmake
// --preset, web.sh --port) and the import's are theirs.
std::vector<std::string> markdown_options(const std::string& text, bool bare_options) {
    std::vector<std::string> commands;
    const std::regex span("`([^`\n]+)`");
    bool in_block = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("```")) {
            in_block = !in_block;
            continue;
        }
        if (in_block) {
            commands.push_back(line);
            continue;
        }
        for (auto it = std::sregex_iterator(line.begin(), line.end(), span); it != std::sregex_iterator(); ++it)
            commands.push_back((*it)[1].str());
    }
    std::vector<std::string> found;
    const std::regex option(R"((?:^|\s)(--[a-z0-9]+(?:-[a-z0-9]+)*))");
    for (const std::string& command : commands) {
        std::istringstream words(command);
        std::string first, second;
        words >> first >> second;
        const bool tangloo = (bare_options && first.starts_with("--")) ||
                             ((first.ends_with("/tangloo") || first == "tangloo" || first.ends_with("run.sh")) &&
                              second != "import");
        if (!tangloo) continue;
        for (auto it = std::sregex_iterator(command.begin(), command.end(), option); it != std::sregex_iterator(); ++it)
            found.push_back((*it)[1].str());
    }
    return found;
}

TEST(OptionTable, TheReadmeAndDocsNameNoOptionThatDoesNotExist) {
    const std::set<std::string> known = every_spelling();
    std::vector<fs::path> texts{"README.md"};
    for (const auto& entry : fs::directory_iterator(fs::path(TANGLOO_SOURCE_DIR) / "docs"))
        if (entry.path().extension() == ".md") texts.push_back(fs::path("docs") / entry.path().filename());
    size_t named = 0;
    for (const fs::path& text : texts)
        // README speaks of tangloo alone; docs/ also of the build's scripts and tools.
        for (const std::string& word : markdown_options(read_source(text), text == "README.md")) {
            ++named;
            EXPECT_TRUE(known.count(word)) << text.generic_string() << " names " << word << ", which tangloo does not have";
        }
    EXPECT_GT(named, 0u) << "no options found: the texts' commands are not being read";
}

TEST(OptionTable, ThePageTakesTheMachinesAdapterAndMouseAndHandsTheRestToTheProgram) {
    hosts::Options options;
    ASSERT_EQ(hosts::apply_arguments({"--machine-adapter", "ega", "--no-mouse", "--dir", "/x", "E"}, options, true),
              std::nullopt);
    EXPECT_FALSE(options.machine.mouse);
    EXPECT_TRUE(options.game_directory.empty());
    EXPECT_EQ(options.program_arguments, (std::vector<std::string>{"--dir", "/x", "E"}));
    hosts::Options ega;
    ASSERT_EQ(hosts::apply_arguments({"--machine-adapter", "ega"}, ega), std::nullopt);
    EXPECT_EQ(options.machine.adapter, ega.machine.adapter);
    EXPECT_EQ(ega.machine.adapter, machine::AdapterKind::ega);
}

// The page's controls are the table's: every adapter --help names, the default
// first, and the mouse's default, in the JSON the page carries.
TEST(OptionTable, ThePageOffersWhatTheProgramTakesTheDefaultsFirst) {
    const hosts::OptionRow* adapter = hosts::option_named("--machine-adapter").row;
    ASSERT_TRUE(adapter && adapter->page && adapter->choices);
    const std::vector<hosts::OptionChoice> choices = adapter->choices();
    std::set<std::string> offered, in_help;
    for (const hosts::OptionChoice& choice : choices) offered.insert(std::string(choice.value));
    std::istringstream help_words{std::string(adapter->value_form)};
    for (std::string word; std::getline(help_words, word, '|');) in_help.insert(word);
    EXPECT_EQ(offered, in_help);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(machine::adapter_named(choices.front().value), machine::MachineConfig{}.adapter);
    EXPECT_EQ(hosts::option_named("--mouse").row->on_by_default, hosts::Options{}.machine.mouse);

    const std::string json = hosts::page_options_json();
    EXPECT_NE(json.find(R"("machine-adapter":{"choices":[{"value":"vga","title":"VGA"},{"value":"ega")"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("mouse":{"on":true})"), std::string::npos) << json;
}

}  // namespace
