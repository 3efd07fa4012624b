// render_modes.h: the renderer's per-mode painters, shared by render.cpp and pointer.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

#include "machine/display/frame.h"

namespace machine::display {

// Text modes 0-3 and 7.
struct TextLayout {
    int columns = 80;
    int rows = 25;
    int cell_width = 8;  // frame pixels; 16 in the 40-column modes
    bool mono = false;
    uint32_t base = 0;  // linear address of the segment
    uint16_t page_offset_bytes = 0;
};

bool is_text_mode(const VideoState& video);
TextLayout text_layout(const VideoState& video);
uint8_t text_byte(const VideoState& video, const TextLayout& layout, int column, int row, int which);
void paint_text(Frame& frame, const VideoState& video);
void paint_cell(Frame& frame, const TextLayout& layout, int column, int row, uint8_t character, uint8_t attribute);

void paint_cga(Frame& frame, const VideoState& video);
void paint_cga_mono(Frame& frame, const VideoState& video);
void paint_ega(Frame& frame, const VideoState& video);
void paint_tandy(Frame& frame, const VideoState& video);
void paint_vga(Frame& frame, const VideoState& video);
void paint_hercules(Frame& frame, const VideoState& video);

}  // namespace machine::display
