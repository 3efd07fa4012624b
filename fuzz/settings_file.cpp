// settings_file.cpp: fuzz target for the player's settings file: any file gives the
// settings it stands for, each an option of the command line with the file and line
// it came from, or one error that names the file and the line; and the options read
// from it are parsed as a run would (nothing is written or started).
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_file.h"
#include "hosts/kit/options.h"
#include "hosts/kit/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratch_file("settings.ini", data, size);
    const std::string named = file.string();
    const hosts::SettingsRead read = hosts::read_settings_file(file);
    if (read.error) fuzz::check(read.error->starts_with(named + " line "), "an error names the file and the line");
    for (const hosts::SettingArgument& setting : read.settings) {
        fuzz::check(setting.place.starts_with(named + " line "), "a setting names the file and the line");
        fuzz::check(!setting.arguments.empty() && setting.arguments[0].starts_with("--"), "a setting is an option");
    }
    const std::string game = file.parent_path().string();
    std::vector<std::string> words = {"tangloo", "--settings", named, "--dir", game, "--headless", "--script", "s"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    hosts::Options options;
    const auto error = hosts::parse_options(int(argv.size()), argv.data(), options);
    if (read.error) fuzz::check(error == read.error, "a run refuses a file the reader refuses, for its reason");
    fuzz::check(!options.settings_template, "a named file is never replaced by the template");
    return 0;
}
