// pictures.h: the display's pixels fitted to the terminal: scaled for an image
// protocol, or as Unicode half blocks, two pixels a cell.
#pragma once

#include <cstdint>

#include "hosts/terminal/cell_writer.h"
#include "machine/display/frame.h"

namespace terminal {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The largest size of a 4:3 picture inside `area`, whose units are `unit_width` by
// `unit_height` apart on the screen (pixels: 1 by 1; half blocks: a cell's width by
// half its height).
Size fit_four_by_three(Size area, int unit_width, int unit_height);

// The frame scaled to `size` by taking the nearest pixel.
machine::Frame scale_nearest(const machine::Frame& frame, Size size);

// The frame shrunk to `size`, each pixel the average of those it covers, except that
// thin lines (the pieces' outline, the pointer's edge) stay: a colour that crosses
// the covered pixels and runs on well beyond them wins.
machine::Frame shrink_keeping_lines(const machine::Frame& frame, Size size);

// A frame of even height as cells of upper half blocks: foreground the upper pixel,
// background the lower.
CellGrid half_blocks(const machine::Frame& frame);

}  // namespace terminal
