// idle_loop_test.cpp: recognising a spinning loop's pass in its service calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/idle_loop.h"

namespace {

// Calls named by letters; '|' marks progress (a drawing, a tick) before the next call.
// `found` is what observe() returns at each call.
struct Case {
    const char* calls;
    std::vector<unsigned> found;
};

TEST(IdleLoop, APassIsFoundOnceItHasRepeatedWholeWithNoProgress) {
    const Case cases[] = {
        {"KK", {0, 1}},
        {"KMKM", {0, 0, 0, 2}},
        {"KMKMK", {0, 0, 0, 2, 2}},
        {"KM|KM", {0, 0, 0, 0}},        // the tick between: no repetition yet
        {"KM|KMKM", {0, 0, 0, 0, 0, 2}},
        {"KMKX", {0, 0, 0, 0}},         // a pass that saw something new
        {"KKMKKM", {0, 1, 0, 0, 1, 3}}, // K K looks like a pass of one, at first and again
        {"KKKK|K", {0, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        machine::IdleLoop loop;
        uint64_t progress = 0;
        std::vector<unsigned> found;
        for (const char* p = c.calls; *p; ++p) {
            if (*p == '|') {
                ++progress;
                continue;
            }
            found.push_back(loop.observe(uint64_t(*p), progress));
        }
        EXPECT_EQ(found, c.found) << c.calls;
    }
}

TEST(IdleLoop, PassesLongerThanItKeepsAreNotTakenForShorterOnes) {
    // 40 different calls repeated: more than the 64 kept calls can show twice.
    machine::IdleLoop loop;
    for (int round = 0; round < 3; ++round)
        for (uint64_t call = 0; call < 40; ++call) EXPECT_EQ(loop.observe(call, 0), 0u) << round << " " << call;
}

}  // namespace
