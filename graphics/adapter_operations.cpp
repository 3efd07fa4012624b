// adapter_operations.cpp: the drawing operations, each passed on to the selected
// adapter's variant.
#include "graphics/adapter_handlers.h"
#include "graphics/picture.h"
#include "graphics/video_adapter.h"
#include "ui/ui_state.h"

namespace graphics {
namespace {
// Looked up afresh on each call, so the adapter has to be selected before anything is drawn.
const AdapterHandlers& selected() { return handlers_for(selected_adapter()); }
}  // namespace

void enter_graphics() {
    selected().enter_graphics();
    ui::state.picture_screen = true;  // ui::set_text_mode ends it
}
// The VGA variant loads the DAC when set_palette is 1; the EGA and Tandy variants ignore it.
void show_picture(int set_palette) { selected().show_picture(picture(), set_palette); }
void set_display_palette() { selected().set_display_palette(picture()); }

void show_piece(uint16_t src_x, uint16_t src_y, uint16_t dst_x, uint16_t dst_y, uint16_t width, uint16_t height) {
    // The braces fill PieceRects by position, so this order must follow its fields: source corner,
    // destination corner, size.
    selected().show_piece(picture(), {src_x, src_y, dst_x, dst_y, width, height});
}

void swap_piece_rects(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t width, uint16_t height) {
    selected().swap_piece_rects(picture(), {x1, y1, x2, y2, width, height});
}

void xor_pixel(uint16_t x, uint16_t y) { selected().xor_pixel(x, y); }

}  // namespace graphics
