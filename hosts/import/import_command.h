// import_command.h: the command line of tangloo-import (also reached as
// `tangloo import`): photos and how to make pictures of them.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "hosts/import/import_photo.h"

namespace import {

struct ImportCommand {
    std::vector<std::string> photos;
    std::string game_directory;  // empty: the game's own default
    ImportOptions options;
    bool show_help = false;
};

// What is wrong with the arguments (argv[1] on), if anything.
std::optional<std::string> parse_import_command(const std::vector<std::string>& args, ImportCommand& command);

std::string import_usage_text();

// Runs the command: imports each photo, says what it wrote on `out` and what it could
// not do on `errors`; 0 when every photo was imported, 1 otherwise.
int run_import(const ImportCommand& command, const char* argv0, std::ostream& out, std::ostream& errors);

}  // namespace import
