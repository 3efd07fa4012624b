// pointer_hold.h: a pointer the program hides stays on show a moment, the same in every host.
#pragma once

#include <chrono>
#include <optional>

#include "machine/display_snapshot.h"

namespace hosts {

// The program hides the pointer around each drawing and shows it again at once; a host
// that dropped it at every hide would make it flicker. After a hide the last pointer
// shown stays for a moment, and goes if no show follows.
class PointerHold {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto hold = std::chrono::milliseconds(60);

    struct Held {
        machine::PointerState pointer;  // the last one shown
        Clock::time_point until;
    };

    // Called with the display's pointer at each picture: the pointer to keep showing
    // while the display's is hidden, or nothing.
    std::optional<Held> held(const machine::PointerState& pointer, Clock::time_point now) {
        if (pointer.visible) {
            last_shown_ = pointer;
            was_visible_ = true;
            return std::nullopt;
        }
        if (was_visible_) {
            was_visible_ = false;
            hidden_at_ = now;
        }
        if (last_shown_.visible && now < hidden_at_ + hold) return Held{last_shown_, hidden_at_ + hold};
        return std::nullopt;
    }

private:
    machine::PointerState last_shown_;
    Clock::time_point hidden_at_{};
    bool was_visible_ = false;
};

}  // namespace hosts
