// terminal_view.h: what the terminal shows: the text screen as cells, centred; a
// graphics mode as an image (sixel, kitty) or half blocks, fitted; a notice while
// the terminal is too small. Turns pictures into the bytes that draw them, and
// mouse reports back into places on the picture.
#pragma once

#include <optional>
#include <string>

#include "hosts/terminal/cell_writer.h"
#include "hosts/terminal/input_parser.h"
#include "hosts/terminal/pictures.h"
#include "hosts/terminal/terminal_device.h"
#include "hosts/terminal/terminal_host.h"
#include "machine/input_event.h"

namespace terminal {

enum class ImageProtocol { none, sixel, kitty };

struct Capabilities {
    ColourDepth depth = ColourDepth::palette_16;
    std::optional<Palette16> palette;  // the terminal's own 16 colours, when it told them
    ImageProtocol images = ImageProtocol::none;
    int sixel_registers = 256;
    int cell_width = 0;  // pixels, 0 when unknown
    int cell_height = 0;
};

class TerminalView {
public:
    explicit TerminalView(const Capabilities& capabilities) : capabilities_(capabilities), writer_(capabilities.depth, capabilities.palette) {}

    // The terminal's size changed (or its screen was lost): everything is drawn anew.
    void resize(const TerminalSize& size);
    // The terminal told its cell size in pixels (a font change comes with a resize).
    void set_cell_pixels(int width, int height);
    bool shows_pixels() const { return capabilities_.images != ImageProtocol::none; }
    // Whether the terminal is too small for the screen: a notice shows instead.
    bool too_small() const;
    // Appends the bytes that show `picture`.
    void show(const Picture& picture, std::string& out);
    // Where a mouse report falls on the picture, clamped to its edges.
    std::optional<machine::PointerAt> pointer_at(const MouseReport& report) const;
    // Whether mouse reports should come in pixels (an image is shown).
    bool wants_pixel_mouse() const { return layout_ == Layout::image && cell_known(); }
    bool showing_image() const { return layout_ == Layout::image; }
    // Mouse reports now come in pixels (true) or cells.
    void set_pixel_mouse(bool on) { pixel_mouse_ = on; }

private:
    enum class Layout { none, notice, text, half_blocks, image };
    bool cell_known() const { return capabilities_.cell_width > 0 && capabilities_.cell_height > 0; }
    void begin(Layout layout, std::string& out);
    void show_notice(std::string& out);
    void show_text(const Picture& picture, std::string& out);
    void show_half_blocks(const Picture& picture, std::string& out);
    void show_image(const Picture& picture, std::string& out);

    Capabilities capabilities_;
    CellWriter writer_;
    TerminalSize size_;
    Layout layout_ = Layout::none;
    CellGrid shown_;
    bool cursor_shown_ = false;
    int cursor_shape_ = -1;
    // Where the picture is: cells for text and half blocks, pixels for images.
    int left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    bool pixel_mouse_ = false;
    machine::Frame shown_image_;  // scaled, as the terminal has it
    int kitty_id_ = 1;
};

// The 16 text colours (or the monochrome ones) of a cell.
Cell text_cell(uint8_t character, uint8_t attribute, bool mono);

}  // namespace terminal
