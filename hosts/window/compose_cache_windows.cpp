// compose_cache_windows.cpp: Windows has no X library, so no compose table to cache.
#include "hosts/window/compose_cache.h"

namespace window {

void use_compose_cache() {}

}  // namespace window
