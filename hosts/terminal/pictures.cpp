// pictures.cpp: fitting, scaling and half blocks.
#include "hosts/terminal/pictures.h"

#include <algorithm>
#include <vector>

namespace terminal {

// Computes picture sizes, scales frames to them and turns frames into terminal cells.
// fit_four_by_three() yields a size, the two scalers each build a new frame of a given size, and
// half_blocks() packs two pixel rows into each row of cells. shrink_keeping_lines() leaves the
// work to scale_nearest() when neither side has to shrink. Nothing is kept between calls, and the
// source frame is not changed.
Size fit_four_by_three(Size area, int unit_width, int unit_height) {
    if (area.width <= 0 || area.height <= 0 || unit_width <= 0 || unit_height <= 0) return {};
    // width * unit_width / (height * unit_height) = 4 / 3
    int height = area.height;
    // The full height is tried first, then the full width if that is too wide. With square units,
    // 80 by 48 gives 64 by 48, while 40 by 48 gives 40 by 30. The products are 64-bit so that they
    // do not overflow int.
    int width = int(int64_t(height) * unit_height * 4 / (int64_t(3) * unit_width));
    if (width > area.width) {
        width = area.width;
        height = int(int64_t(width) * unit_width * 3 / (int64_t(4) * unit_height));
    }
    return {std::max(width, 1), std::max(height, 1)};
}

machine::Frame scale_nearest(const machine::Frame& frame, Size size) {
    machine::Frame out{size.width, size.height, std::vector<uint32_t>(size_t(size.width) * size_t(size.height))};
    // An empty source gives a frame of the wanted size filled with zeros.
    if (frame.width <= 0 || frame.height <= 0) return out;
    std::vector<int> source_x(size_t(size.width));
    // The column mapping is the same for each row, so it is worked out once: from 320 to 80 wide,
    // column 3 reads column 12.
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
    auto pixel = [&frame](int x, int y) { return frame.pixels[size_t(y) * size_t(frame.width) + size_t(x)]; };
    // A straight run of `colour` through (x, y) along (dx, dy), counted both ways.
    auto run = [&](int x, int y, int dx, int dy, uint32_t colour) {
        int length = 1;
        // The starting pixel is already counted, so both directions begin one step away from it
        // and stop at another colour or the frame's edge.
        for (int sign : {-1, 1})
            for (int cx = x + sign * dx, cy = y + sign * dy;
                 cx >= 0 && cy >= 0 && cx < frame.width && cy < frame.height && pixel(cx, cy) == colour;
                 cx += sign * dx, cy += sign * dy)
                ++length;
        return length;
    };
    for (int ty = 0; ty < size.height; ++ty) {
        const int y0 = int(int64_t(ty) * frame.height / size.height);
        // A box covers at least one pixel, even along a side that is enlarged, so the division by
        // n below is never by zero. From 10 rows to 4, row 1 covers source rows 2 to 4.
        const int y1 = std::max(y0 + 1, int(int64_t(ty + 1) * frame.height / size.height));
        for (int tx = 0; tx < size.width; ++tx) {
            const int x0 = int(int64_t(tx) * frame.width / size.width);
            const int x1 = std::max(x0 + 1, int(int64_t(tx + 1) * frame.width / size.width));
            // The box's average colour: what the eye sees of it from afar.
            uint32_t r = 0, g = 0, b = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const uint32_t c = pixel(x, y);
                    r += c >> 16 & 0xFF;
                    g += c >> 8 & 0xFF;
                    b += c & 0xFF;
                }
            const auto n = uint32_t((x1 - x0) * (y1 - y0));
            // Adding n / 2 rounds to the nearest value instead of down.
            uint32_t chosen = ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n);
            // A line: a colour crossing the whole box and running on well beyond it
            // (a piece's outline, the pointer's edge; a dither's runs are short).
            const int long_across = std::max(4, 2 * (x1 - x0)), long_down = std::max(4, 2 * (y1 - y0));
            // Of several, the thinnest: the fewest of the box's pixels.
            int thinnest = int(n) + 1;
            auto consider = [&](uint32_t c) {
                int count = 0;
                for (int y = y0; y < y1; ++y)
                    for (int x = x0; x < x1; ++x) count += pixel(x, y) == c;
                // Starting from n + 1, the first line found always replaces the average. A tie
                // keeps the earlier one, so rows win over columns. In a 4 by 4 box with one long
                // black row on white, black counts 4 against 12 and wins.
                if (count < thinnest) {
                    thinnest = count;
                    chosen = c;
                }
            };
            for (int y = y0; y < y1; ++y) {
                const uint32_t c = pixel(x0, y);
                int x = x0;
                while (x < x1 && pixel(x, y) == c) ++x;
                // The box's part of the row is checked first, so the longer count beyond the box
                // is made only for rows of a single colour.
                if (x == x1 && run(x0, y, 1, 0, c) >= long_across) consider(c);
            }
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = pixel(x, y0);
                int y = y0;
                while (y < y1 && pixel(x, y) == c) ++y;
                if (y == y1 && run(x, y0, 0, 1, c) >= long_down) consider(c);
            }
            out.pixels[size_t(ty) * size_t(size.width) + size_t(tx)] = chosen;
        }
    }
    return out;
}

CellGrid half_blocks(const machine::Frame& frame) {
    // Each cell row takes two pixel rows, row 3 taking 6 and 7. The last row of an odd height
    // would be left out.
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
