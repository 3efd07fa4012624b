// graphics_state.cpp: the adapter layer's state and its start-up values.
#include "graphics/graphics_state.h"

#include "graphics/adapter_handlers.h"

namespace graphics {

GraphicsState state{.screen = vga_handlers.screen};

void reset_state() {
    state.adapter = VideoAdapter::vga;
    state.screen = vga_handlers.screen;
    state.picture = Picture{};
}

}  // namespace graphics
