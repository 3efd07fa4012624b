// image_files.h: the files a headless run writes: PNG pictures and WAV recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/display/frame.h"

namespace headless {

bool write_png(const std::string& path, const machine::Frame& frame);
bool write_wav(const std::string& path, const std::vector<int16_t>& samples, uint32_t rate);

}  // namespace headless
