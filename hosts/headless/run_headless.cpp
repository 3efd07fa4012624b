// run_headless.cpp: reads the script, runs the program under it, reports problems.
#include "hosts/headless/run_headless.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/unsaved_report.h"

namespace headless {

int run_headless(const hosts::Options& options, machine::ProgramEntry entry) {
    std::string text;
    if (!options.script_path.empty()) {
        std::ifstream file(options.script_path, std::ios::binary);
        if (!file) {
            std::cerr << "tangloo: cannot read script " << options.script_path << "\n";
            return 2;
        }
        std::ostringstream content;
        content << file.rdbuf();
        text = content.str();
    }
    auto parsed = parse_script(text);
    if (!parsed.error.empty()) {
        std::cerr << "tangloo: " << options.script_path << ": " << parsed.error << "\n";
        return 2;
    }
    HeadlessHost host(std::move(parsed.commands), options.reference_clock);
    machine::Machine pc(options.machine, host);
    host.attach(pc);
    std::vector<std::string> arguments{"TANGLOO.EXE"};
    arguments.insert(arguments.end(), options.program_arguments.begin(), options.program_arguments.end());
    const int status = pc.run(entry, arguments);
    host.finish();
    hosts::report_unsaved(pc.dos().unsaved_files(), std::cerr);
    // Without a script (no display to play on), show where the program stood.
    if (options.script_path.empty()) std::cout << host.screen_text();
    if (!host.error().empty()) {
        std::cerr << "tangloo: " << options.script_path << ": " << host.error() << "\n";
        return 1;
    }
    return status < 0 ? 0 : status;
}

}  // namespace headless
