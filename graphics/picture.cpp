// picture.cpp: the picture, the fixed palettes, colour reduction and packing.
#include "graphics/picture.h"

#include <algorithm>

#include "graphics/adapter_handlers.h"
#include "graphics/graphics_state.h"

namespace graphics {

Picture& picture() { return state.picture; }

const Palette4 cga_palette = {0x00, 0x00, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0x00, 0xAA, 0xFF, 0xFF, 0xFF};

// Entries 1 to 5 use FFh for their bright component, as the matching always has.
const Palette16 sixteen_colour_palette = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF,
    0x00, 0xFF, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA, 0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF,
    0x55, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF};

void reduce_colours(Picture& target, VideoAdapter adapter) {
    const AdapterHandlers& handlers = handlers_for(adapter);
    if (!handlers.converts) return;
    std::array<uint8_t, palette_entries> match{};
    const size_t used = std::min<size_t>(target.colour_count, palette_entries);
    for (size_t i = 0; i < used; ++i)
        match[i] = handlers.match_colour(target.palette[3 * i], target.palette[3 * i + 1], target.palette[3 * i + 2]);
    for (uint8_t& pixel : target.pixels) pixel = match[pixel];
}

void pack_for_adapter(Picture& target, VideoAdapter adapter) {
    const AdapterHandlers& handlers = handlers_for(adapter);
    if (!handlers.converts) return;
    // Packed rows are never longer than the rows already read, so one row of scratch
    // space is enough.
    std::array<uint8_t, picture_width> row{};
    for (size_t y = 0; y < picture_height; ++y) {
        std::copy_n(target.pixels.begin() + ptrdiff_t(y * picture_width), picture_width, row.begin());
        handlers.pack_row(row.data(), target.pixels.data() + y * handlers.packed_row_bytes);
    }
}

void reduce_colours() { reduce_colours(picture(), selected_adapter()); }
void pack_for_adapter() { pack_for_adapter(picture(), selected_adapter()); }

size_t packed_row_bytes(VideoAdapter adapter) { return handlers_for(adapter).packed_row_bytes; }

void unpack_row(VideoAdapter adapter, const uint8_t* packed, uint8_t* pixels_out) {
    handlers_for(adapter).unpack_row(packed, pixels_out);
}

void palette_to_dac(Picture& target) {
    for (uint8_t& component : target.palette) component = uint8_t(component >> 2);
}

}  // namespace graphics
