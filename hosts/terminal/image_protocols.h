// image_protocols.h: pictures for terminals that show pixels: sixel (DEC's, as
// xterm and others speak it) and the kitty graphics protocol.
#pragma once

#include <cstdint>
#include <string>

#include "machine/display/frame.h"

namespace terminal {

// A sixel image of the frame's pixels, with at most `registers` colours (the
// frame's own colours when they fit; fewer bits per channel otherwise). Pixels are
// drawn over what is there, starting at the cursor.
std::string sixel_image(const machine::Frame& frame, int registers);

// Transmits the frame as kitty image `id` and shows it at the cursor over `columns`
// by `rows` cells, the cursor left where it was.
std::string kitty_image(const machine::Frame& frame, int id, int columns, int rows);
// Removes kitty image `id` and its placements.
std::string kitty_delete(int id);

}  // namespace terminal
