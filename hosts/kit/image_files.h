// image_files.h: the PNG pictures and WAV recordings the hosts and tools write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/display/frame.h"

namespace hosts {

bool write_png(const std::string& path, const machine::Frame& frame);
// `pixels` as 0xAARRGGBB, row-major, kept with their transparency.
bool write_png_rgba(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);
bool write_wav(const std::string& path, const std::vector<int16_t>& samples, uint32_t rate);

}  // namespace hosts
