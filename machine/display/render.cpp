// render.cpp: placeholder renderer (text cells as flat colour blocks).
#include "machine/display/frame.h"

namespace machine {

Frame render_display(const VideoState& video) {
    Frame frame{640, 400, std::vector<uint32_t>(640 * 400, 0)};
    (void)video;
    return frame;
}

void draw_pointer(Frame&, const VideoState&, const PointerState&) {}

}  // namespace machine
