// import_hand_over.cpp: finds tangloo-import and starts it.
#include "hosts/kit/import_hand_over.h"

#include <iostream>
#include <vector>

#include "hosts/kit/game_directory.h"
#include "hosts/kit/platform/helper_program.h"

namespace hosts {

// Locates tangloo-import in the running executable's own directory and starts it in one of two
// ways: replacing this process for the command line, or waiting for it to finish for a dropped
// photo. If the executable's path is unknown, the bare program name is what remains.
std::filesystem::path import_program(const char* argv0) {
#ifdef _WIN32
    constexpr const char* name = "tangloo-import.exe";
#else
    constexpr const char* name = "tangloo-import";
#endif
    return executable_path(argv0).parent_path() / name;
}

int hand_over_import(int argc, char** argv) {
    const std::filesystem::path program = import_program(argv[0]);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string why = platform::replace_process(program, args);
    std::cerr << "tangloo: cannot start the import " << program.string() << " (" << why << ")\n";
    // Reached only when the replacement did not happen.
    return 2;
}

bool import_dropped_photo(const std::filesystem::path& photo, const std::filesystem::path& game_directory) {
    const std::filesystem::path program = import_program("tangloo");
    std::string why;
    const int status = platform::run_and_wait(program, {"--dir", game_directory.string(), photo.string()}, true, why);
    // A negative status means the program never started; a positive one is the import's own
    // failure, so nothing is added here.
    if (status < 0) std::cerr << "tangloo: cannot start the import " << program.string() << " (" << why << ")\n";
    return status == 0;
}

}  // namespace hosts
