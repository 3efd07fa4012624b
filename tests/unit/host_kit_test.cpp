// host_kit_test.cpp: what every host shares: a session's exit status, the real-time
// core's input queue (its clock, stop and way out are tested through WindowHost), and
// the deadlines after a close.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/kit/close_deadlines.h"
#include "hosts/kit/real_time_host.h"
#include "hosts/kit/session.h"
#include "pc/cpu.h"
#include "tests/support/test_machine.h"

namespace {

// A host that stops the program at its first wait, as the end of a script does.
class StoppingHost : public test_support::QuietHost {
public:
    void sleep(machine::SleepReason, machine::MachineTime, machine::MachineTime) override { throw machine::HostStop{}; }
};

// The core alone, showing nothing.
class BlindHost : public hosts::RealTimeHost {
public:
    using RealTimeHost::RealTimeHost;
    void present(const machine::DisplaySnapshot&) override {}
};

int ends_with_three(int, char**) { return 3; }
int waits(int, char**) {
    pc::halt();
    return 0;
}
int faults(int, char**) { throw std::runtime_error("broken"); }
int counts_its_arguments(int argc, char** argv) { return argc * 10 + (std::string(argv[0]) == "TANGLOO.EXE"); }

TEST(Session, TheExitStatusIsTheProgramsAndAHostStopIsAFailureOnlyWhenForced) {
    struct Case {
        machine::ProgramEntry entry;
        hosts::Session::Stop stop;
        int status;
    };
    const Case cases[] = {
        {ends_with_three, hosts::Session::Stop::forced, 3},  // the program ended by itself
        {faults, hosts::Session::Stop::as_asked, machine::program_fault_status},
        {waits, hosts::Session::Stop::as_asked, 0},  // the script's end, a close the program obeyed
        {waits, hosts::Session::Stop::forced, 1},    // stopped because it did not end when asked
    };
    hosts::Options options;
    for (const Case& c : cases) {
        hosts::Session session(options, c.entry);
        StoppingHost host;
        session.run(host);
        EXPECT_EQ(session.exit_status(c.stop), c.status);
    }
}

TEST(Session, TheProgramGetsItsNameAndTheArgumentsTheHostLeftAndEachRunStartsAfresh) {
    hosts::Options options;
    options.program_arguments = {"V", "extra"};
    hosts::Session session(options, counts_its_arguments);
    int started = 0, ended = 0;
    test_support::QuietHost host;
    session.run(host, [&started](machine::Machine&) { ++started; }, [&ended](machine::Machine&) { ++ended; });
    EXPECT_EQ(session.exit_status(), 31);
    StoppingHost stopping;
    hosts::Session stopped(options, waits);
    stopped.run(stopping);
    EXPECT_TRUE(stopped.stopped_by_host());
    stopped.run(host);  // the same session again, on a host that lets it run
    EXPECT_FALSE(stopped.stopped_by_host());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
}

TEST(RealTimeHost, APointerPositionNotYetCollectedIsReplacedAndEverythingElseKeepsItsOrder) {
    BlindHost host(hosts::RealTimeHost::Speaker{});
    host.push_input(machine::PointerAt{1, 1});
    host.push_input(machine::PointerAt{2, 2});
    host.push_input(machine::Buttons{1});
    host.push_input(machine::PointerAt{3, 3});
    host.push_input(machine::PointerAt{4, 4});
    std::vector<machine::InputEvent> events;
    host.collect_input(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(std::get<machine::PointerAt>(events[0]).x_fraction, 2);
    EXPECT_EQ(std::get<machine::Buttons>(events[1]).mask, 1);
    EXPECT_EQ(std::get<machine::PointerAt>(events[2]).x_fraction, 4);
}

TEST(CloseDeadlines, TheProgramGetsItsGraceThenAStopThenTheProcessEnds) {
    using Due = hosts::CloseDeadlines::Due;
    hosts::CloseDeadlines close;
    const auto t0 = hosts::CloseDeadlines::Clock::now();
    EXPECT_FALSE(close.next());
    close.ask(t0);
    close.ask(t0 + std::chrono::seconds(3));  // a second close changes nothing
    EXPECT_EQ(close.next(), t0 + hosts::CloseDeadlines::close_grace);
    EXPECT_EQ(close.due(t0 + std::chrono::seconds(4)), Due::nothing);
    EXPECT_FALSE(close.forced());
    const auto stop_at = t0 + hosts::CloseDeadlines::close_grace;
    EXPECT_EQ(close.due(stop_at), Due::stop_program);
    EXPECT_TRUE(close.forced());
    EXPECT_EQ(close.due(stop_at), Due::nothing);  // each step once
    EXPECT_EQ(close.due(stop_at + hosts::CloseDeadlines::stop_grace), Due::end_process);
}

}  // namespace
