// host_links.h: whether a test can make symbolic links here. A Windows build cannot:
// Windows grants them only to administrators and in developer mode, and GCC's
// standard library makes none on Windows at all.
#pragma once

namespace test_support {

constexpr bool symbolic_links_made =
#ifdef _WIN32
    false;
#else
    true;
#endif

constexpr const char* no_symbolic_links =
    "no symbolic links on Windows: Windows grants them only to administrators and in developer mode, "
    "and GCC's standard library makes none there";

}  // namespace test_support
