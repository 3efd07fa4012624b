// sixel_image.cpp: the sixel encoder: a palette, then bands of six rows, each colour
// of a band as one run-length coded line.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "hosts/terminal/image_protocols.h"

namespace terminal {
namespace {

// Fewer bits per channel until the colours fit the registers.
uint32_t reduce(uint32_t rgb, int dropped_bits) {
    // The mask keeps the upper bits of a channel: with 3 bits dropped it is 0xF8, and 0x57 becomes
    // 0x50.
    const uint32_t mask = uint32_t(0xFF << dropped_bits) & 0xFF;
    const uint32_t keep = mask << 16 | mask << 8 | mask;
    const uint32_t r = rgb & keep;
    // Centre the reduced value in its range, so that white stays white.
    const uint32_t half = dropped_bits > 0 ? (1u << (dropped_bits - 1)) : 0;
    // The highest level goes to full brightness and the others to the middle of their range: with
    // 3 bits dropped, 0xF8 becomes 0xFF and 0x50 becomes 0x54.
    auto up = [half, mask](uint32_t v) { return v == mask ? 0xFFu : v + half; };
    return up(r >> 16 & 0xFF) << 16 | up(r >> 8 & 0xFF) << 8 | up(r & 0xFF);
}

void append_run(std::string& out, char sixel, int count) {
    // A coded run takes at least three characters, as in "!4~", so it only pays from four on.
    if (count >= 4) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(size_t(count), sixel);
    }
}

// Sixel palettes give channels as 0 to 100; adding 127 rounds to the nearest.
int percent(uint32_t v) { return int((v * 100 + 127) / 255); }

}  // namespace

std::string sixel_image(const machine::Frame& frame, int registers) {
    registers = std::clamp(registers, 2, 256);
    const size_t count = size_t(frame.width) * size_t(frame.height);
    std::vector<uint32_t> colours(count);
    std::unordered_map<uint32_t, int> index;
    for (int dropped = 0; dropped <= 7; ++dropped) {
        // Each attempt numbers the colours anew in order of first appearance, and stops scanning
        // once there are more than the registers hold.
        index.clear();
        bool fits = true;
        for (size_t i = 0; i < count && fits; ++i) {
            colours[i] = dropped > 0 ? reduce(frame.pixels[i], dropped) : frame.pixels[i];
            if (index.emplace(colours[i], int(index.size())).second) fits = int(index.size()) <= registers;
        }
        if (fits) break;
    }
    std::vector<uint32_t> palette(index.size());
    // Turns the map round, so that a register number finds its colour.
    for (const auto& [colour, i] : index) palette[size_t(i)] = colour;

    // P2 = 1: pixels not drawn keep what is on the screen.
    std::string out = "\x1BP0;1;0q\"1;1;" + std::to_string(frame.width) + ';' + std::to_string(frame.height);
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint32_t c = palette[i];
        out += '#' + std::to_string(i) + ";2;" + std::to_string(percent(c >> 16 & 0xFF)) + ';' +
               std::to_string(percent(c >> 8 & 0xFF)) + ';' + std::to_string(percent(c & 0xFF));
    }
    std::vector<int> cells(count);
    for (size_t i = 0; i < count; ++i) cells[i] = index.at(colours[i]);

    std::vector<uint8_t> bits(size_t(frame.width));
    // Marks the colours present in the current band, so that the others cost neither a scan nor
    // output.
    std::vector<bool> used(palette.size());
    for (int top = 0; top < frame.height; top += 6) {
        const int band = std::min(6, frame.height - top);
        std::fill(used.begin(), used.end(), false);
        for (int y = top; y < top + band; ++y)
            for (int x = 0; x < frame.width; ++x) used[size_t(cells[size_t(y) * size_t(frame.width) + size_t(x)])] = true;
        bool first = true;
        for (size_t colour = 0; colour < palette.size(); ++colour) {
            if (!used[colour]) continue;
            std::fill(bits.begin(), bits.end(), uint8_t(0));
            int last = -1;
            for (int y = top; y < top + band; ++y)
                for (int x = 0; x < frame.width; ++x)
                    if (size_t(cells[size_t(y) * size_t(frame.width) + size_t(x)]) == colour) {
                        // The band's top row is bit 0. A column with rows 0 and 2 set holds 5 and
                        // is written as '?' + 5, which is 'D'.
                        bits[size_t(x)] |= uint8_t(1 << (y - top));
                        last = std::max(last, x);
                    }
            // '$' goes back to the left edge of the same band, so each further colour is laid over
            // the ones before it.
            if (!first) out += '$';
            first = false;
            out += '#' + std::to_string(colour);
            int run = 0;
            // No sixel character is 0, so the first column always starts a run, and with run still
            // 0 nothing is written for it.
            char current = 0;
            for (int x = 0; x <= last; ++x) {
                const char sixel = char('?' + bits[size_t(x)]);
                if (sixel == current) {
                    ++run;
                    continue;
                }
                if (run > 0) append_run(out, current, run);
                current = sixel;
                run = 1;
            }
            // The loop writes a run only when the next one begins, so the last is written here.
            // Blank columns after the colour's last pixel are left out.
            if (run > 0) append_run(out, current, run);
        }
        // '-' moves down to the next band, and is left out after the last one.
        if (top + 6 < frame.height) out += '-';
    }
    out += "\x1B\\";
    return out;
}

}  // namespace terminal
