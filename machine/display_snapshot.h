// display_snapshot.h: what a host needs to draw one frame: the display hardware's
// state and where the mouse driver's pointer is.
#pragma once

#include <cstdint>

#include "machine/video_state.h"

namespace machine {

struct PointerState {
    bool visible = false;
    uint16_t x = 0;  // driver coordinates
    uint16_t y = 0;
    uint16_t x_range = 640;  // the driver's virtual screen for the current mode
    uint16_t y_range = 200;
};

struct DisplaySnapshot {
    const VideoState* video = nullptr;
    PointerState pointer;
    uint64_t version = 0;  // changes whenever anything above changed
};

}  // namespace machine
