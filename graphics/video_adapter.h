// video_adapter.h: the display adapter chosen for the Jigsaw's picture screens and the
// drawing operations on the 320 x 200 picture, one variant per adapter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pc/far_ptr.h"

namespace graphics {

enum class VideoAdapter : uint8_t { hercules = 0, cga = 1, ega = 2, tandy = 3, vga = 4 };
constexpr size_t adapter_count = 5;
constexpr size_t adapter_index(VideoAdapter adapter) { return static_cast<size_t>(adapter); }

// `forced` is used without looking at the hardware; without it the adapter is
// detected. Called once at start-up; the choice holds for the whole run.
VideoAdapter select_adapter(std::optional<VideoAdapter> forced);
VideoAdapter selected_adapter();
// Video memory of the selected adapter (offset 0).
pc::FarPtr screen_address();

// Graphics mode of the selected adapter, screen cleared; does not load the VGA DAC.
void enter_graphics();
// The whole picture buffer to the screen; `set_palette` 1 loads the DAC first on VGA.
void show_picture(int set_palette);
// VGA: DAC registers 0..255 from the picture palette; nothing on the other adapters.
void set_display_palette();
// The width x height rectangle at (src_x, src_y) of the buffer to the screen at
// (dst_x, dst_y), all in picture pixels; x and widths fall on whole adapter bytes.
void show_piece(uint16_t src_x, uint16_t src_y, uint16_t dst_x, uint16_t dst_y, uint16_t width, uint16_t height);
// Exchanges two width x height rectangles inside the buffer; the screen is not touched.
void swap_piece_rects(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t width, uint16_t height);
// Inverts picture pixel (x, y) on the screen; twice restores it.
void xor_pixel(uint16_t x, uint16_t y);

}  // namespace graphics
