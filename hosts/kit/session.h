// session.h: one run of the program, the same for every host: its arguments as DOS
// hands them over, the machine built from the options on the host's side of the
// seam, the program run to its end, and how it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hosts/kit/options.h"
#include "machine/dos/unsaved_files.h"
#include "machine/machine.h"

namespace hosts {

class Session {
public:
    Session(const Options& options, machine::ProgramEntry entry) : options_(options), entry_(entry) {}

    const Options& options() const { return options_; }
    // The program's command line: its name, then the arguments the host did not take.
    std::vector<std::string> program_arguments() const;

    // Builds the machine on `host` and runs the program on the calling thread until it
    // ends. `started` sees the machine before the program runs, `ended` after, while it
    // still stands (either may be empty). A session may run again (a host that could
    // not show it hands it on); each run starts afresh.
    void run(machine::Host& host, const std::function<void(machine::Machine&)>& started = {},
             const std::function<void(machine::Machine&)>& ended = {});

    // How a host that stopped the program meant it: as asked (the end of the script,
    // or of a run the player or a test ended) or forced on a program that did not end
    // when asked to (its files may be lost).
    enum class Stop { as_asked, forced };
    // The process's exit status: the program's own, or program_fault_status; a run the
    // host stopped ends with 0 when that was asked for and 1 when it was forced.
    int exit_status(Stop stop = Stop::as_asked) const;
    bool stopped_by_host() const { return status_ < 0; }
    // The files of the run that could not be saved, for the host's last words.
    const std::vector<machine::UnsavedFile>& unsaved() const { return unsaved_; }

private:
    const Options& options_;
    machine::ProgramEntry entry_;
    int status_ = 0;
    std::vector<machine::UnsavedFile> unsaved_;
};

}  // namespace hosts
