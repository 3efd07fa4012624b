// main.cpp: the tangloo executable: reads the host's options, builds the machine's
// personality, and starts the program in a window, in the terminal or headless.
#include <iostream>
#include <string_view>

#include "hosts/headless/run_headless.h"
#include "hosts/kit/game_directory.h"
#include "hosts/kit/import_hand_over.h"
#include "hosts/kit/options.h"
#include "hosts/kit/platform/directory_lock.h"
#include "hosts/kit/platform/file_size_limit.h"
#include "hosts/kit/platform/parent_console.h"
#include "hosts/kit/session.h"
#include "hosts/kit/settings_file.h"
#include "hosts/kit/start_up_notes.h"
#include "hosts/kit/temporary_sweep.h"
#include "hosts/terminal/run_terminal.h"
#include "hosts/window/run_window.h"
#include "shell/program_entry.h"

#ifndef TANGLOO_VERSION
// Takes the program from its command line to an exit status. Import, option errors, help and
// version are dealt with first and return before the game directory is touched. After that the
// directory is locked, stale temporaries are swept in the background, the settings template is
// written if wanted, and a Session is handed to the headless, terminal or window host. Option
// errors exit with 2 and a directory held by another copy with 3; otherwise the chosen host
// supplies the status.
#define TANGLOO_VERSION "0.0"
#endif

int main(int argc, char** argv) {
    hosts::platform::reach_parent_console();
    hosts::platform::let_writes_fail_at_the_file_size_limit();
    // The photo import is a program of its own (see LICENSE).
    if (argc > 1 && std::string_view(argv[1]) == "import") return hosts::hand_over_import(argc, argv);
    hosts::Options options;
    if (auto error = hosts::parse_options(argc, argv, options)) {
        std::cerr << "tangloo: " << *error << "\n";
        return 2;
    }
    if (options.show_help) {
        std::cout << hosts::usage_text();
        return 0;
    }
    if (options.show_version) {
        std::cout << "tangloo " << TANGLOO_VERSION << "\n"
                  << "The text-mode font is the VGA font of Debian's console-data, under the GNU General Public\n"
                  << "License, version 2; FONT.md and GPL-2 in the documentation directory say more.\n";
        return 0;
    }
    // Drives are indexed from A: at 0, so 2 is C:, the game directory.
    const auto game_directory = *options.machine.drives[2];
    for (const std::string& note : options.notes) std::cerr << "tangloo: " << note << "\n";
    for (const std::string& note :
         hosts::game_directory_notes(game_directory, hosts::shipped_game_directories(hosts::executable_path(argv[0]))))
        std::cerr << "tangloo: " << note << "\n";
    // One copy per game directory: a second one would overwrite the first one's scores.
    const hosts::platform::DirectoryLock lock(game_directory);
    if (lock.state() == hosts::platform::DirectoryLock::State::held_by_another) {
        std::cerr << "tangloo: another copy of Tangloo is running on the game directory " << game_directory.string()
                  << "; at quit one would overwrite the other's high scores.\n"
                  << "tangloo: quit that copy first, or give this one another directory with --dir.\n";
        return 3;
    }
    // Failing to lock is only a warning; the run goes on without the protection.
    if (lock.state() == hosts::platform::DirectoryLock::State::unavailable)
        std::cerr << "tangloo: cannot lock the game directory " << game_directory.string() << " (" << lock.error()
                  << "); a second copy on it would not be noticed\n";
    std::vector<std::filesystem::path> drive_directories;
    for (const auto& drive : options.machine.drives)
        if (drive) drive_directories.push_back(*drive);
    // Declared after the lock, so it is destroyed first: each return below waits for the sweep to
    // finish while the directory is still locked.
    const hosts::TemporarySweep sweep(hosts::temporary_places(drive_directories, game_directory));
    // The result is ignored, since a missing template does not keep the game from running.
    if (options.settings_template) hosts::write_settings_template_if_missing(*options.settings_template);
    // The session keeps a reference to options, which therefore has to outlive it.
    hosts::Session session(options, shell::program_main);
    if (options.headless) return headless::run_headless(session);
    if (options.terminal) return terminal::run_terminal(session);
    std::string why_not;
    // An empty result means no window could be opened, with the reason in why_not; the same
    // session, not yet finished with, then goes to the headless host.
    if (const auto status = window::run_window(session, why_not)) return *status;
    std::cerr << "tangloo: no window can be opened here (" << why_not << ").\n"
              << "tangloo: running headless instead; it shows the main menu and stops.\n"
              << "tangloo: to play, run it where a display is available; for automation see --headless --script.\n";
    return headless::run_headless(session);
}
