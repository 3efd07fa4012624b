// adapter_handlers.h: what each adapter variant provides, gathered in one record so that
// the layer reaches every variant through one five-entry table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/picture.h"
#include "graphics/video_adapter.h"
#include "pc/far_ptr.h"

namespace graphics {

// A rectangle move in picture pixels: from (x1, y1) to (x2, y2).
struct PieceRects {
    uint16_t x1 = 0;
    uint16_t y1 = 0;
    uint16_t x2 = 0;
    uint16_t y2 = 0;
    uint16_t width = 0;
    uint16_t height = 0;
};

struct AdapterHandlers {
    pc::FarPtr screen;
    size_t packed_row_bytes = 0;
    void (*enter_graphics)() = nullptr;
    void (*show_picture)(const Picture& source, int set_palette) = nullptr;
    void (*set_display_palette)(const Picture& source) = nullptr;
    // x1, y1: buffer source; x2, y2: screen destination.
    void (*show_piece)(const Picture& source, const PieceRects& rects) = nullptr;
    void (*swap_piece_rects)(Picture& target, const PieceRects& rects) = nullptr;
    void (*xor_pixel)(uint16_t x, uint16_t y) = nullptr;
    // Colour match of one 8-bit palette colour.
    uint8_t (*match_colour)(uint8_t red, uint8_t green, uint8_t blue) = nullptr;
    // 320 reduced pixels into one packed row, and back.
    void (*pack_row)(const uint8_t* pixels, uint8_t* packed) = nullptr;
    void (*unpack_row)(const uint8_t* packed, uint8_t* pixels) = nullptr;
    // Whether reduction and packing apply at all (not on VGA).
    bool converts = true;
};

extern const AdapterHandlers hercules_handlers;
extern const AdapterHandlers cga_handlers;
extern const AdapterHandlers ega_handlers;
extern const AdapterHandlers tandy_handlers;
extern const AdapterHandlers vga_handlers;

// The variants by adapter, each placed at its adapter's index.
const AdapterHandlers& handlers_for(VideoAdapter adapter);

}  // namespace graphics
