// compose_cache.cpp: where the X library may cache its compose table.
#include "hosts/window/compose_cache.h"

namespace window {
namespace fs = std::filesystem;

std::optional<fs::path> compose_cache_directory(const ComposeCacheSetting& setting) {
    // The X library reads the variable only for an unprivileged process, and the variable
    // would take the place of the system's cache and of the player's own.
    if (setting.variable_set || setting.privileged || setting.system_cache || setting.home_cache || !setting.cache_home)
        return std::nullopt;
    return *setting.cache_home / "tangloo" / "x11-compose";
}

}  // namespace window
