// render.cpp: picks what the monitor shows from the display hardware's state.
#include "machine/display/render_modes.h"

namespace machine {

Frame render_display(const VideoState& video) {
    using namespace display;
    auto blank = [](int width, int height) { return Frame{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)}; };
    // The Hercules card overrides the BIOS mode once its mode register says graphics.
    if (video.hercules_graphics()) {
        Frame frame = blank(720, 348);
        paint_hercules(frame, video);
        return frame;
    }
    if (is_text_mode(video)) {
        Frame frame = blank(640, 400);
        paint_text(frame, video);
        return frame;
    }
    switch (video.bios_mode) {
        case 0x04: case 0x05: {
            Frame frame = blank(320, 200);
            paint_cga(frame, video);
            return frame;
        }
        case 0x06: {
            Frame frame = blank(640, 200);
            paint_cga_mono(frame, video);
            return frame;
        }
        case 0x09: {
            Frame frame = blank(320, 200);
            paint_tandy(frame, video);
            return frame;
        }
        case 0x0D: {
            Frame frame = blank(320, 200);
            paint_ega(frame, video);
            return frame;
        }
        case 0x13: {
            Frame frame = blank(320, 200);
            paint_vga(frame, video);
            return frame;
        }
        default: return blank(640, 400);  // a mode this card does not drive: no signal
    }
}

}  // namespace machine
