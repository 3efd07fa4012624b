// window_scale.h: the largest whole-number window scale a screen can hold.
#pragma once

#include <algorithm>

namespace window {

constexpr int picture_base_width = 640;  // one multiple of the 4:3 picture
constexpr int picture_base_height = 480;
constexpr int title_bar_allowance = 40;  // what window decorations take above the picture

// The scale to open at: `requested` when it fits the usable screen area, otherwise
// the largest that does (at least 1).
constexpr int fitting_scale(int requested, int usable_width, int usable_height) {
    const int widest = usable_width / picture_base_width;
    const int tallest = (usable_height - title_bar_allowance) / picture_base_height;
    return std::clamp(std::min(widest, tallest), 1, std::max(requested, 1));
}

}  // namespace window
