// session.cpp: the machine made, the program run, its end noted.
#include "hosts/kit/session.h"

namespace hosts {

// Takes one run from a freshly built machine to an exit status: run() leaves its results in the
// session, where exit_status() and unsaved() still find them once the machine is gone.
std::vector<std::string> Session::program_arguments() const {
    std::vector<std::string> arguments{"TANGLOO.EXE"};
    arguments.insert(arguments.end(), options_.program_arguments.begin(), options_.program_arguments.end());
    return arguments;
}

void Session::run(machine::Host& host, const std::function<void(machine::Machine&)>& started,
                  const std::function<void(machine::Machine&)>& ended) {
    unsaved_.clear();
    machine::Machine pc(options_.machine, host);
    if (started) started(pc);
    status_ = pc.run(entry_, program_arguments());
    // Fetched before run() returns, because pc is destroyed there.
    unsaved_ = pc.dos().unsaved_files();
    if (ended) ended(pc);
}

int Session::exit_status(Stop stop) const {
    // A negative status_ means the host stopped the program, so stop counts only then.
    if (!stopped_by_host()) return status_;
    return stop == Stop::forced ? 1 : 0;
}

}  // namespace hosts
