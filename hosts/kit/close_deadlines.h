// close_deadlines.h: how long a real-time host waits for a program it asked to end
// (a closed window, a signal): the program's own way out first, then a stop.
#pragma once

#include <chrono>
#include <optional>

namespace hosts {

class CloseDeadlines {
public:
    using Clock = std::chrono::steady_clock;
    // The program's own way out (saving the scores) gets this long after the request;
    // then it is stopped at its next wait, and a program stuck outside every wait for
    // this long after that cannot be ended any other way than with the process.
    static constexpr auto close_grace = std::chrono::seconds(5);
    static constexpr auto stop_grace = std::chrono::seconds(1);

    enum class Due { nothing, stop_program, end_process };

    bool asked() const { return close_by_ || stop_by_; }
    // The host has asked the program to end (once; later requests change nothing).
    void ask(Clock::time_point now) {
        if (!asked()) close_by_ = now + close_grace;
    }
    std::optional<Clock::time_point> next() const { return close_by_ ? close_by_ : stop_by_; }
    // What is due at `now`, each step once.
    Due due(Clock::time_point now) {
        if (close_by_ && now >= *close_by_) {
            close_by_.reset();
            stop_by_ = now + stop_grace;
            forced_ = true;
            return Due::stop_program;
        }
        if (stop_by_ && now >= *stop_by_) return Due::end_process;
        return Due::nothing;
    }
    // Whether the program had to be stopped because it did not end when asked.
    bool forced() const { return forced_; }

private:
    std::optional<Clock::time_point> close_by_;
    std::optional<Clock::time_point> stop_by_;
    bool forced_ = false;
};

}  // namespace hosts
