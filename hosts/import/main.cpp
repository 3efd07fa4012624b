// main.cpp: tangloo-import, the photo import as a program of its own (it links
// libimagequant, GPL-3.0-or-later, which the game's own binary does not; see LICENSE).
#include <iostream>

#include "hosts/import/import_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // `tangloo import ...` hands over its whole command line.
    if (!args.empty() && args.front() == "import") args.erase(args.begin());
    import::ImportCommand command;
    if (auto error = import::parse_import_command(args, command)) {
        std::cerr << "tangloo: " << *error << "\n" << import::import_usage_text();
        return 2;
    }
    if (command.show_help) {
        std::cout << import::import_usage_text();
        return 0;
    }
    return import::run_import(command, argv[0], std::cout, std::cerr);
}
