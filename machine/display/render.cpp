// render.cpp: picks what the monitor shows from the display hardware's state.
#include <array>

#include "machine/display/render_modes.h"

namespace machine {
namespace {

struct ModeSignal {
    uint8_t bios_mode;
    int width;
    int height;
    void (*paint)(Frame&, const VideoState&);
};

// The graphics modes this card drives, with the picture each sends to the monitor.
constexpr std::array<ModeSignal, 6> graphics_modes = {{
    {0x04, 320, 200, display::paint_cga},
    {0x05, 320, 200, display::paint_cga},
    {0x06, 640, 200, display::paint_cga_mono},
    {0x09, 320, 200, display::paint_tandy},
    {0x0D, 320, 200, display::paint_ega},
    {0x13, 320, 200, display::paint_vga},
}};

Frame blank(int width, int height) { return Frame{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)}; }

}  // namespace

Frame render_display(const VideoState& video) {
    // The Hercules card overrides the BIOS mode once its mode register says graphics.
    if (video.hercules_graphics()) {
        Frame frame = blank(720, 348);
        display::paint_hercules(frame, video);
        return frame;
    }
    if (display::is_text_mode(video)) {
        Frame frame = blank(640, 400);
        display::paint_text(frame, video);
        return frame;
    }
    for (const ModeSignal& mode : graphics_modes) {
        if (mode.bios_mode != video.bios_mode) continue;
        Frame frame = blank(mode.width, mode.height);
        mode.paint(frame, video);
        return frame;
    }
    return blank(640, 400);  // a mode this card does not drive: no signal
}

}  // namespace machine
