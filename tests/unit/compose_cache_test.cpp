// compose_cache_test.cpp: the compose table is cached in the player's cache directory
// only where the X library would otherwise parse it afresh at every start.
#ifdef TANGLOO_WINDOW_SDL
#include <gtest/gtest.h>

#include "hosts/window/compose_cache.h"

namespace {
namespace fs = std::filesystem;
using window::ComposeCacheSetting;

TEST(ComposeCache, OnlyWhereNothingCachesItAlready) {
    const ComposeCacheSetting plain{false, false, false, false, fs::path("/home/player/.cache")};
    EXPECT_EQ(window::compose_cache_directory(plain), fs::path("/home/player/.cache/tangloo/x11-compose"));

    struct Case {
        const char* why;
        ComposeCacheSetting setting;
    };
    const Case left_alone[] = {
        {"the player named a place", {true, false, false, false, plain.cache_home}},
        {"root: the X library caches nothing", {false, true, false, false, plain.cache_home}},
        {"the system-wide cache would be bypassed", {false, false, true, false, plain.cache_home}},
        {"the player's own ~/.compose-cache would be bypassed", {false, false, false, true, plain.cache_home}},
        {"no cache directory at all", {false, false, false, false, std::nullopt}},
    };
    for (const Case& c : left_alone) EXPECT_EQ(window::compose_cache_directory(c.setting), std::nullopt) << c.why;
}

}  // namespace
#endif
