// pictures.cpp: fitting, scaling and half blocks.
#include "hosts/terminal/pictures.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace terminal {

Size fit_four_by_three(Size area, int unit_width, int unit_height) {
    if (area.width <= 0 || area.height <= 0 || unit_width <= 0 || unit_height <= 0) return {};
    // width * unit_width / (height * unit_height) = 4 / 3
    int height = area.height;
    int width = int(int64_t(height) * unit_height * 4 / (int64_t(3) * unit_width));
    if (width > area.width) {
        width = area.width;
        height = int(int64_t(width) * unit_width * 3 / (int64_t(4) * unit_height));
    }
    return {std::max(width, 1), std::max(height, 1)};
}

machine::Frame scale_nearest(const machine::Frame& frame, Size size) {
    machine::Frame out{size.width, size.height, std::vector<uint32_t>(size_t(size.width) * size_t(size.height))};
    if (frame.width <= 0 || frame.height <= 0) return out;
    std::vector<int> source_x(size_t(size.width));
    for (int x = 0; x < size.width; ++x) source_x[size_t(x)] = int(int64_t(x) * frame.width / size.width);
    for (int y = 0; y < size.height; ++y) {
        const uint32_t* row = &frame.pixels[size_t(int64_t(y) * frame.height / size.height) * size_t(frame.width)];
        uint32_t* to = &out.pixels[size_t(y) * size_t(size.width)];
        for (int x = 0; x < size.width; ++x) to[x] = row[source_x[size_t(x)]];
    }
    return out;
}

machine::Frame shrink_keeping_lines(const machine::Frame& frame, Size size) {
    if (size.width >= frame.width && size.height >= frame.height) return scale_nearest(frame, size);
    machine::Frame out{size.width, size.height, std::vector<uint32_t>(size_t(size.width) * size_t(size.height))};
    std::vector<std::pair<uint32_t, int>> counts;
    for (int ty = 0; ty < size.height; ++ty) {
        const int y0 = int(int64_t(ty) * frame.height / size.height);
        const int y1 = std::max(y0 + 1, int(int64_t(ty + 1) * frame.height / size.height));
        for (int tx = 0; tx < size.width; ++tx) {
            const int x0 = int(int64_t(tx) * frame.width / size.width);
            const int x1 = std::max(x0 + 1, int(int64_t(tx + 1) * frame.width / size.width));
            auto pixel = [&](int x, int y) { return frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)]; };
            counts.clear();
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint32_t c = pixel(x, y);
                    auto it = std::find_if(counts.begin(), counts.end(), [c](const auto& e) { return e.first == c; });
                    if (it == counts.end()) counts.emplace_back(c, 1);
                    else ++it->second;
                }
            const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
            uint32_t chosen = most->first;
            auto fills_a_line = [&](uint32_t c) {
                for (int y = y0; y < y1; ++y) {
                    int x = x0;
                    while (x < x1 && pixel(x, y) == c) ++x;
                    if (x == x1) return true;
                }
                for (int x = x0; x < x1; ++x) {
                    int y = y0;
                    while (y < y1 && pixel(x, y) == c) ++y;
                    if (y == y1) return true;
                }
                return false;
            };
            int line_count = 0;
            for (const auto& [colour, count] : counts) {
                if (colour == most->first || count <= line_count) continue;
                if (fills_a_line(colour)) {
                    chosen = colour;
                    line_count = count;
                }
            }
            out.pixels[size_t(ty) * size_t(size.width) + size_t(tx)] = chosen;
        }
    }
    return out;
}

CellGrid half_blocks(const machine::Frame& frame) {
    CellGrid grid(frame.width, frame.height / 2);
    for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
            Cell& cell = grid.at(column, row);
            cell.glyph = U'\u2580';
            cell.foreground = frame.pixels[size_t(row * 2) * size_t(frame.width) + size_t(column)];
            cell.background = frame.pixels[size_t(row * 2 + 1) * size_t(frame.width) + size_t(column)];
        }
    return grid;
}

}  // namespace terminal
