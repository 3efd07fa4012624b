// program_thread.h: the window's program on a thread of its own. It starts before
// SDL does, so that its start and SDL's overlap, but held: its first wait lasts, with
// its clock stopped, until the window is there to show what it drew (release()), so
// it sees the same time pass as if it had started then.
#pragma once

#include <SDL.h>

#include <atomic>
#include <thread>

#include "hosts/kit/session.h"
#include "hosts/window/window_host.h"

namespace window {

class ProgramThread {
public:
    ProgramThread(hosts::Session& session, WindowHost& host, const std::atomic<Uint32>& wake_event);
    // A program whose window never came is stopped at its next wait.
    ~ProgramThread();
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;

    void release();
    const std::atomic<bool>& done() const { return done_; }
    // Waits for the end.
    void join() { thread_.join(); }

private:
    WindowHost& host_;
    const std::atomic<Uint32>& wake_event_;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

}  // namespace window
