// fitting.h: a photo brought to the 320 x 200 picture the Jigsaw shows on a 4:3
// screen, cropped to fill it or letterboxed on black, resampled in linear light.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/import/photo.h"

namespace import {

enum class Fit { crop, letterbox };

// 320 x 200 pixels of four bytes (RGBA, opaque), rows top to bottom.
std::vector<uint8_t> fit_picture(const Photo& photo, Fit fit);

}  // namespace import
