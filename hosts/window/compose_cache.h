// compose_cache.h: lets the X library keep its parsed table of compose sequences in
// the player's cache directory, so that opening the keyboard's input method at start
// maps a file instead of parsing half a megabyte of text every time.
#pragma once

#include <filesystem>
#include <optional>

namespace window {

// What decides where the compose table may be cached.
struct ComposeCacheSetting {
    bool variable_set = false;        // XCOMPOSECACHE already names a place
    bool privileged = false;          // root or set-id: the X library caches nothing then
    bool system_cache = false;        // an administrator made the system-wide cache
    bool home_cache = false;          // the player has the X library's own ~/.compose-cache
    std::optional<std::filesystem::path> cache_home;  // $XDG_CACHE_HOME, else ~/.cache
};

// The directory to hand the X library, or nothing where it caches already (or cannot).
std::optional<std::filesystem::path> compose_cache_directory(const ComposeCacheSetting& setting);

// Sets XCOMPOSECACHE for this process to the directory above, made private to the
// player, before the display is opened; leaves everything as it is otherwise.
void use_compose_cache();

}  // namespace window
