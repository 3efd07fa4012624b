// program_thread.cpp: the session run on the program's thread, held until released.
#include "hosts/window/program_thread.h"

#include "hosts/window/wake_events.h"

namespace window {

ProgramThread::ProgramThread(hosts::Session& session, WindowHost& host, const std::atomic<Uint32>& wake_event)
    : host_(host), wake_event_(wake_event) {
    host_.set_paused(true);
    thread_ = std::thread([this, &session] {
        session.run(host_);
        done_ = true;
        push_wake(wake_event_, Wake::program_ended);
    });
}

ProgramThread::~ProgramThread() {
    if (!thread_.joinable()) return;
    host_.stop_program();
    thread_.join();
}

void ProgramThread::release() {
    host_.set_paused(false);
    if (done_) push_wake(wake_event_, Wake::program_ended);  // it ended before the window could hear it
}

}  // namespace window
