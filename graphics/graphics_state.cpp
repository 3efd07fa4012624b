// graphics_state.cpp: the adapter layer's state and its start-up values.
#include "graphics/graphics_state.h"

#include "graphics/adapter_handlers.h"

namespace graphics {

GraphicsState state;

void reset_state() {
    state.adapter = VideoAdapter::vga;
    state.screen = vga_handlers.screen;
    state.picture = Picture{};
}

namespace {
// From the moment the program is loaded the layer stands on the VGA, until select_adapter.
const bool set_at_load = (reset_state(), true);
}  // namespace

}  // namespace graphics
