// make_icons.cpp: draws Tangloo's application icon, four interlocking jigsaw pieces
// on a rounded tile, as PNGs at the sizes desktops ask for, and as the Windows icon.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/kit/image_files.h"

namespace {

constexpr std::array<int, 8> icon_sizes{16, 22, 24, 32, 48, 64, 128, 256};

// The four pieces, in the program's own EGA colours: blue, red, green, yellow.
constexpr std::array<uint32_t, 4> piece_colours{0x5555FF, 0xFF5555, 0x55FF55, 0xFFFF55};
constexpr uint32_t tile_colour = 0x0000AA;
constexpr uint32_t seam_colour = 0x000040;

struct Knob {
    double x, y;  // centre, in the unit square
    int owner;    // the piece it belongs to
};
// A knob on every seam, each poking into the neighbour: pieces 0 1 / 2 3.
constexpr double knob_radius = 0.075;
constexpr std::array<Knob, 4> knobs{{{0.545, 0.30, 0}, {0.455, 0.70, 3}, {0.30, 0.455, 2}, {0.70, 0.545, 1}}};

// Which piece covers (u, v) of the puzzle's unit square.
int piece_at(double u, double v) {
    for (const Knob& knob : knobs)
        if (std::hypot(u - knob.x, v - knob.y) < knob_radius) return knob.owner;
    return (u >= 0.5 ? 1 : 0) + (v >= 0.5 ? 2 : 0);
}

// The colour (alpha in the top byte) at a point of the icon's unit square.
uint32_t icon_at(double x, double y) {
    constexpr double corner = 0.18;
    const double cx = std::clamp(x, corner, 1.0 - corner);
    const double cy = std::clamp(y, corner, 1.0 - corner);
    if (std::hypot(x - cx, y - cy) > corner) return 0;  // outside the rounded tile
    constexpr double margin = 0.14;
    const double u = (x - margin) / (1.0 - 2 * margin);
    const double v = (y - margin) / (1.0 - 2 * margin);
    if (u < 0 || u > 1 || v < 0 || v > 1) return 0xFF000000 | tile_colour;
    constexpr double seam = 0.025;
    const int piece = piece_at(u, v);
    for (const auto& [du, dv] : std::array<std::array<double, 2>, 4>{{{seam, 0}, {-seam, 0}, {0, seam}, {0, -seam}}})
        if (piece_at(u + du, v + dv) != piece) return 0xFF000000 | seam_colour;
    return 0xFF000000 | piece_colours[size_t(piece)];
}

// One icon of `size` pixels, each the average of 4 x 4 samples (colours weighted by alpha).
std::vector<uint32_t> draw_icon(int size) {
    constexpr int samples = 4;
    std::vector<uint32_t> pixels(size_t(size) * size_t(size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double alpha = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const uint32_t c = icon_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size);
                    const double a = (c >> 24) / 255.0;
                    alpha += a;
                    red += a * ((c >> 16) & 0xFF);
                    green += a * ((c >> 8) & 0xFF);
                    blue += a * (c & 0xFF);
                }
            }
            uint32_t out = 0;
            if (alpha > 0) {
                const auto channel = [alpha](double sum) { return uint32_t(std::lround(sum / alpha)) & 0xFF; };
                out = (uint32_t(std::lround(alpha * 255.0 / (samples * samples))) << 24) | (channel(red) << 16) |
                      (channel(green) << 8) | channel(blue);
            }
            pixels[size_t(py) * size_t(size) + size_t(px)] = out;
        }
    }
    return pixels;
}

// The sizes Windows shows (Explorer, the taskbar, the title bar, the Start menu).
constexpr std::array<int, 6> windows_icon_sizes{16, 24, 32, 48, 64, 256};

void put_le(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// An .ico file holding the PNGs already written (Windows reads PNG entries since Vista).
bool write_windows_icon(const std::filesystem::path& icon, const std::filesystem::path& directory) {
    std::vector<std::string> images;
    for (const int size : windows_icon_sizes) {
        std::ifstream in(directory / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "tangloo.png",
                         std::ios::binary);
        images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return false;
    }
    std::string out;
    put_le(out, 0, 2);  // reserved
    put_le(out, 1, 2);  // an icon, not a cursor
    put_le(out, uint32_t(images.size()), 2);
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int size = windows_icon_sizes[i];
        out.push_back(char(size >= 256 ? 0 : size));  // 0 stands for 256
        out.push_back(char(size >= 256 ? 0 : size));
        put_le(out, 0, 2);   // no palette
        put_le(out, 1, 2);   // planes
        put_le(out, 32, 2);  // bits per pixel
        put_le(out, uint32_t(images[i].size()), 4);
        put_le(out, offset, 4);
        offset += uint32_t(images[i].size());
    }
    for (const std::string& image : images) out += image;
    std::ofstream file(icon, std::ios::binary);
    file << out;
    return bool(file.flush());
}

}  // namespace

// make_icons DIR [ICON]: writes DIR/NxN/apps/tangloo.png for every size, and the
// Windows icon ICON when named.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_icons DIR [ICON]\n");
        return 2;
    }
    for (const int size : icon_sizes) {
        const std::filesystem::path directory =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        const std::string file = (directory / "tangloo.png").string();
        if (ec || !hosts::write_png_rgba(file, size, size, draw_icon(size))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    if (argc == 3 && !write_windows_icon(argv[2], argv[1])) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
