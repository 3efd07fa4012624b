// render.cpp: picks what the monitor shows from the display hardware's state.
#include <array>

#include "machine/display/render_modes.h"

namespace machine {
namespace display {
namespace {

struct GraphicsMode {
    uint8_t bios_mode;
    ModeSignal signal;
};

// The graphics modes this card drives, with the picture each sends to the monitor.
constexpr std::array<GraphicsMode, 6> graphics_modes = {{
    {0x04, {320, 200, 1, paint_cga, shown_cga_bytes}},
    {0x05, {320, 200, 1, paint_cga, shown_cga_bytes}},
    {0x06, {640, 200, 1, paint_cga_mono, shown_cga_bytes}},
    {0x09, {320, 200, 1, paint_tandy, shown_tandy_bytes}},
    {0x0D, {320, 200, 1, paint_ega, shown_ega_bytes}},
    {0x13, {320, 200, 1, paint_vga, shown_vga_bytes, true}},
}};

}  // namespace

ModeSignal signal_of(const VideoState& video) {
    // The Hercules card overrides the BIOS mode once its mode register says graphics.
    if (video.hercules_graphics()) return {720, 348, 1, paint_hercules, shown_hercules_bytes};
    if (is_text_mode(video)) return {640, 400, 16, paint_text, shown_text_bytes};
    for (const GraphicsMode& mode : graphics_modes)
        if (mode.bios_mode == video.bios_mode) return mode.signal;
    return {};  // a mode this card does not drive: no signal
}

}  // namespace display

Frame render_display(const VideoState& video) {
    const display::ModeSignal signal = display::signal_of(video);
    Frame frame{signal.width, signal.height, std::vector<uint32_t>(size_t(signal.width) * size_t(signal.height), 0)};
    if (signal.paint) signal.paint(frame, video, 0, signal.bands());
    return frame;
}

}  // namespace machine
