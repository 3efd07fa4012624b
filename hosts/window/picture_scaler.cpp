// picture_scaler.cpp: the picture's place in the window and the sharp enlargement.
#include "hosts/window/picture_scaler.h"

#include <algorithm>

namespace window {
namespace {

// Places the picture in the window and enlarges a frame into it, blending at most two source
// pixels along each axis. PictureScaler::configure has to run before paint, and again when the
// frame size or the place changes: it builds for each axis which source pixels an output pixel
// samples, and the reverse. paint finds through the reverse tables what a changed area touches,
// stretches source rows with scale_row and mixes neighbouring ones downwards.
constexpr int base_width = 640;  // one multiple of the 4:3 picture
constexpr int base_height = 480;
constexpr uint32_t full_weight = 256;

// Red and blue share one product and green has its own: a channel times 256 still fits below the
// next one used. The added halves round, so 0 and 0xFF at weight 128 give (32640 + 128) >> 8 =
// 128. weight_b must not exceed 256, or weight_a would wrap.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight_b) {
    if (weight_b == 0) return a;
    const uint32_t weight_a = full_weight - weight_b;
    const uint32_t rb = ((a & 0xFF00FF) * weight_a + (b & 0xFF00FF) * weight_b + 0x800080) >> 8 & 0xFF00FF;
    const uint32_t g = ((a & 0x00FF00) * weight_a + (b & 0x00FF00) * weight_b + 0x008000) >> 8 & 0x00FF00;
    return rb | g;
}

// An odd pixel left over goes to the right or the bottom.
Rect centred(int w, int h, int out_w, int out_h) { return {(out_w - w) / 2, (out_h - h) / 2, w, h}; }

}  // namespace

Rect picture_rect(PixelShape shape, int scale, int out_w, int out_h, int source_w, int source_h) {
    // Also keeps the divisions by the source size below from dividing by zero.
    if (out_w <= 0 || out_h <= 0 || source_w <= 0 || source_h <= 0) return {};
    if (shape == PixelShape::square) {
        // The largest whole multiple that fits both ways: 320x200 in 1000x700 gives 3, so 960x600
        // at (20, 50). A positive `scale` only lowers it.
        int k = std::min(out_w / source_w, out_h / source_h);
        if (scale > 0) k = std::min(k, scale);
        if (k >= 1) return centred(source_w * k, source_h * k, out_w, out_h);
        // Smaller than the frame itself: as large as fits, the shape kept.
        int w = out_w, h = int(int64_t(out_w) * source_h / source_w);
        if (h > out_h) {
            h = out_h;
            w = int(int64_t(out_h) * source_w / source_h);
        }
        // A very long or flat source can round one side down to 0, so each side is kept to at
        // least one pixel.
        return centred(std::max(w, 1), std::max(h, 1), out_w, out_h);
    }
    if (scale > 0) {
        // The scale asked for is an upper limit: 3 in a 1500x1000 window becomes 2, a picture of
        // 1280x960.
        const int k = std::max(1, std::min({scale, out_w / base_width, out_h / base_height}));
        return centred(base_width * k, base_height * k, out_w, out_h);
    }
    // Full width is tried first, then full height: 1000x600 would need 750 rows, so the picture
    // becomes 800x600.
    int w = out_w, h = out_w * 3 / 4;
    if (h > out_h) {
        h = out_h;
        w = out_h * 4 / 3;
    }
    return centred(w, h, out_w, out_h);
}

void PictureScaler::Axis::build(int source, int output) {
    taps.assign(size_t(std::max(output, 0)), {});
    // Starts each source pixel with an empty reach, first beyond end, which min and max below then
    // widen.
    first_out.assign(size_t(source), output);
    end_out.assign(size_t(source), 0);
    for (int o = 0; o < output; ++o) {
        // The output pixel covers [o, o + 1) * source / output of the source, here in
        // units of 1 / output source pixels.
        const int64_t start = int64_t(o) * source;
        // With source 2 and output 3, output pixel 1 covers 2 to 4 and the edge between the source
        // pixels is at 3. One unit of its two lies beyond, so next_weight is (256 + 1) / 2 = 128,
        // an even mix.
        const int64_t end = start + source;
        Tap tap{int(start / output), 0};
        const int64_t edge = int64_t(tap.index + 1) * output;
        if (end > edge && tap.index + 1 < source) {
            const int64_t beyond = std::min<int64_t>(end - edge, output);
            tap.next_weight = uint32_t((beyond * full_weight + source / 2) / source);
            // Rounding can give the next pixel the full weight; it then becomes the only one
            // sampled, so no mixing is done for it.
            if (tap.next_weight >= full_weight) tap = {tap.index + 1, 0};
        }
        taps[size_t(o)] = tap;
        const int last = tap.index + (tap.next_weight ? 1 : 0);
        for (int i = tap.index; i <= last; ++i) {
            first_out[size_t(i)] = std::min(first_out[size_t(i)], o);
            end_out[size_t(i)] = std::max(end_out[size_t(i)], o + 1);
        }
    }
    whole = std::all_of(taps.begin(), taps.end(), [](const Tap& tap) { return tap.next_weight == 0; });
    // Source pixels no output pixel samples (when shrinking) take their neighbours'
    // reach, so that any source range maps to the outputs of the pixels within it.
    for (int i = source - 2; i >= 0; --i) first_out[size_t(i)] = std::min(first_out[size_t(i)], first_out[size_t(i) + 1]);
    for (int i = 1; i < source; ++i) end_out[size_t(i)] = std::max(end_out[size_t(i)], end_out[size_t(i) - 1]);
}

void PictureScaler::configure(int source_w, int source_h, Rect picture) {
    source_w_ = source_w;
    source_h_ = source_h;
    picture_ = picture;
    columns_.build(source_w, picture.w);
    rows_.build(source_h, picture.h);
}

// `line` is indexed by the picture's output column, but only columns `first` up to `end` are
// written; the rest is not valid for this row.
void PictureScaler::scale_row(const machine::Frame& source, int row, int first, int end, std::vector<uint32_t>& line) const {
    const uint32_t* in = &source.pixels[size_t(row) * size_t(source.width)];
    line.resize(size_t(picture_.w));
    const Tap* taps = columns_.taps.data();
    uint32_t* to = line.data();
    if (columns_.whole) {  // every column one source pixel: no mixing to look for
        for (int o = first; o < end; ++o) to[o] = in[taps[o].index];
        return;
    }
    for (int o = first; o < end; ++o) {
        const Tap& tap = taps[o];
        to[o] = tap.next_weight ? mix(in[tap.index], in[tap.index + 1], tap.next_weight) : in[tap.index];
    }
}

// `area` is in source pixels and is clipped to the frame; the result is the rectangle painted in
// `out`. A frame whose size differs from the configured one paints nothing.
Rect PictureScaler::paint(const machine::Frame& source, Rect area, uint32_t* out, int pitch, PixelLayout layout) {
    if (source.width != source_w_ || source.height != source_h_ || picture_.empty()) return {};
    const int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.w, source_w_);
    const int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.h, source_h_);
    if (x0 >= x1 || y0 >= y1) return {};
    // The reach takes in output pixels blended across the area's border, which would otherwise
    // keep an old share of the changed pixel.
    const int first_column = columns_.first_out[size_t(x0)], end_column = columns_.end_out[size_t(x1 - 1)];
    const int first_row = rows_.first_out[size_t(y0)], end_row = rows_.end_out[size_t(y1 - 1)];
    if (first_column >= end_column || first_row >= end_row) return {};
    const bool same_layout = layout.red_shift == 16 && layout.green_shift == 8 && layout.blue_shift == 0;
    // Which source rows upper_ and lower_ hold, -1 for none. They start afresh in each call
    // because the pixels and the column range may differ.
    int upper_row = -1, lower_row = -1;
    for (int o = first_row; o < end_row; ++o) {
        const Tap& tap = rows_.taps[size_t(o)];
        if (upper_row != tap.index) {
            if (lower_row == tap.index) {
                // Going down by one source row, the old lower row is the new upper one, so it is
                // swapped in instead of being stretched again.
                upper_.swap(lower_);
                std::swap(upper_row, lower_row);
            } else {
                scale_row(source, tap.index, first_column, end_column, upper_);
                upper_row = tap.index;
            }
        }
        if (tap.next_weight && lower_row != tap.index + 1) {
            scale_row(source, tap.index + 1, first_column, end_column, lower_);
            lower_row = tap.index + 1;
        }
        // `pitch` counts pixels, not bytes, since `out` points to whole pixels.
        uint32_t* to = out + size_t(picture_.y + o) * size_t(pitch) + size_t(picture_.x);
        if (tap.next_weight == 0 && same_layout) {  // most rows: a plain copy
            std::copy(upper_.begin() + first_column, upper_.begin() + end_column, to + first_column);
            continue;
        }
        for (int c = first_column; c < end_column; ++c) {
            // Mixing is done in the frame's own layout, and the channels are moved to the output's
            // places only afterwards.
            const uint32_t rgb = tap.next_weight ? mix(upper_[size_t(c)], lower_[size_t(c)], tap.next_weight) : upper_[size_t(c)];
            to[c] = same_layout ? rgb
                                : (rgb >> 16 & 0xFF) << layout.red_shift | (rgb >> 8 & 0xFF) << layout.green_shift |
                                      (rgb & 0xFF) << layout.blue_shift;
        }
    }
    return {picture_.x + first_column, picture_.y + first_row, end_column - first_column, end_row - first_row};
}

}  // namespace window
