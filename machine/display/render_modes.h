// render_modes.h: the renderer's per-mode painters, shared by render.cpp, the frame
// keeper and pointer.cpp. A painter paints a range of its bands (pixel rows in
// graphics modes, text rows in text modes); the shown bytes are the video memory
// the whole picture is made of, band after band, the same number for each band.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
void paint_text(Frame& frame, const VideoState& video, int first_row, int end_row);
bool text_cursor_shown(const VideoState& video);
void shown_text_bytes(const VideoState& video, std::vector<uint8_t>& out);
void paint_cell(Frame& frame, const TextLayout& layout, int column, int row, uint8_t character, uint8_t attribute);

void paint_cga(Frame& frame, const VideoState& video, int first_y, int end_y);
void paint_cga_mono(Frame& frame, const VideoState& video, int first_y, int end_y);
void paint_ega(Frame& frame, const VideoState& video, int first_y, int end_y);
void paint_tandy(Frame& frame, const VideoState& video, int first_y, int end_y);
void paint_vga(Frame& frame, const VideoState& video, int first_y, int end_y);
void paint_hercules(Frame& frame, const VideoState& video, int first_y, int end_y);
void shown_cga_bytes(const VideoState& video, std::vector<uint8_t>& out);
void shown_ega_bytes(const VideoState& video, std::vector<uint8_t>& out);
void shown_tandy_bytes(const VideoState& video, std::vector<uint8_t>& out);
void shown_vga_bytes(const VideoState& video, std::vector<uint8_t>& out);
void shown_hercules_bytes(const VideoState& video, std::vector<uint8_t>& out);

// What the monitor receives in the display's present mode.
struct ModeSignal {
    int width = 640;
    int height = 400;
    int band_lines = 1;  // frame rows a band covers
    void (*paint)(Frame&, const VideoState&, int first_band, int end_band) = nullptr;  // null: no signal
    void (*shown_bytes)(const VideoState&, std::vector<uint8_t>&) = nullptr;
    bool uses_dac = false;
    int bands() const { return height / band_lines; }
};
ModeSignal signal_of(const VideoState& video);

}  // namespace machine::display
