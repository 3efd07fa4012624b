// fuzz_check.h: a property a fuzz target asserts; when it fails the input is a
// finding, reported the way the fuzzer reports a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
