// graphics_state.h: everything the adapter layer and the picture keep for the run, in
// one place so that it can be put back as it was at start-up.
#pragma once

#include "graphics/picture.h"
#include "graphics/video_adapter.h"
#include "pc/far_ptr.h"

namespace graphics {

struct GraphicsState {
    VideoAdapter adapter = VideoAdapter::vga;  // fixed by select_adapter at start-up
    pc::FarPtr screen{};                        // that adapter's display memory
    Picture picture;                            // the one picture of the system (picture())
};

extern GraphicsState state;

// Everything as it was when the program started.
void reset_state();

}  // namespace graphics
