// run_headless.cpp: reads the script, runs the program under it, reports problems.
#include "hosts/headless/run_headless.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "hosts/headless/headless_host.h"
#include "hosts/kit/unsaved_report.h"

namespace headless {

// Exit status 2 means the script could not be read or parsed, and then the program is never
// started. Status 1 means a script command met a problem, and otherwise the session's own status
// is passed on. With no script path, the empty text goes to the parser.
int run_headless(hosts::Session& session) {
    const hosts::Options& options = session.options();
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
    std::string screen;
    // Both finish() and screen_text() go through the machine pointer that attach() stored, so they
    // run in this callback, which is handed the machine. The text is kept in a local for printing
    // later.
    session.run(
        host, [&host](machine::Machine& pc) { host.attach(pc); },
        [&host, &screen](machine::Machine&) {
            host.finish();
            screen = host.screen_text();
        });
    hosts::report_unsaved(session.unsaved(), std::cerr);
    // Without a script (no display to play on), show where the program stood.
    if (options.script_path.empty()) std::cout << screen;
    // Read after finish(), which can itself record an error when the recording cannot be written.
    if (!host.error().empty()) {
        std::cerr << "tangloo: " << options.script_path << ": " << host.error() << "\n";
        return 1;
    }
    return session.exit_status();
}

}  // namespace headless
