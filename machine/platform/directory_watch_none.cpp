// directory_watch_none.cpp: where no watch is written for the system (everywhere but
// Linux: macOS, Windows, the browser), no change is reported and DOS looks again.
#include "machine/platform/directory_watch.h"

#if !defined(__linux__)

namespace machine::platform {

struct DirectoryWatch::Native {};
DirectoryWatch::DirectoryWatch() = default;
DirectoryWatch::~DirectoryWatch() = default;
std::optional<int> DirectoryWatch::watch(const std::filesystem::path&) { return std::nullopt; }
void DirectoryWatch::unwatch(int) {}
std::vector<DirectoryWatch::Change> DirectoryWatch::changes() { return {}; }

}  // namespace machine::platform

#endif
