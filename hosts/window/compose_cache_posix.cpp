// compose_cache_posix.cpp: telling the X library where to cache its compose table.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "hosts/window/compose_cache.h"

namespace window {
namespace fs = std::filesystem;
namespace {

// An absolute path from the environment; the X library and XDG ignore relative ones.
std::optional<fs::path> absolute_path(const char* value) {
    if (value && value[0] == '/') return fs::path(value);
    return std::nullopt;
}

bool directory_exists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

void use_compose_cache() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;  // no X server to open an input method on
    ComposeCacheSetting setting;
    const char* variable = std::getenv("XCOMPOSECACHE");
    setting.variable_set = variable && *variable;
    setting.privileged = geteuid() == 0 || geteuid() != getuid() || getegid() != getgid();
    setting.system_cache = directory_exists("/var/cache/libx11/compose");
    const auto home = absolute_path(std::getenv("HOME"));
    setting.home_cache = home && directory_exists(*home / ".compose-cache");
    setting.cache_home = absolute_path(std::getenv("XDG_CACHE_HOME"));
    if (!setting.cache_home && home) setting.cache_home = *home / ".cache";
    const auto directory = compose_cache_directory(setting);
    if (!directory) return;
    // The X library trusts only a directory of the player's own that nobody else may write.
    std::error_code error;
    fs::create_directories(directory->parent_path(), error);
    if (::mkdir(directory->c_str(), 0700) != 0 && errno != EEXIST) return;
    struct stat status {};
    if (::lstat(directory->c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & 0022) != 0)
        return;
    ::setenv("XCOMPOSECACHE", directory->c_str(), 0);
}

}  // namespace window
