// idle_loop.h: recognises a program that is only spinning: the same few service
// calls, with the same results, over and over, while nothing else changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace machine {

class IdleLoop {
public:
    // One service call: `call` names what was asked and what came back; `progress`
    // counts everything else the program did or saw (drawing, files, ticks, input).
    // Returns the loop's pass length in calls once the latest calls are two whole
    // repetitions of one pass with no progress between them, 0 while they are not.
    unsigned observe(uint64_t call, uint64_t progress);

private:
    static constexpr size_t kept_calls = 64;  // passes of up to 32 calls are recognised

    uint64_t at(uint64_t index) const { return calls_[index % kept_calls]; }

    std::array<uint64_t, kept_calls> calls_{};
    uint64_t count_ = 0;  // calls since the last progress
    uint64_t progress_ = ~uint64_t{0};
    unsigned period_ = 0;
};

}  // namespace machine
