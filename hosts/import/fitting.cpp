// fitting.cpp: crops or letterboxes a photo to the screen's 4:3 shape and resamples it
// to 320 x 200 with a separable Lanczos-3 filter in linear light (widened when
// shrinking, so every source pixel counts).
#include "hosts/import/fitting.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace import {
namespace {

// Chooses which part of a photo to use and how large it comes out, resamples it, and centres it on
// an opaque 320 x 200 canvas. fit_picture makes the choice; resample then runs a horizontal and a
// vertical pass, each with weights prepared by taps, on linear values that srgb_of turns back into
// bytes at the end. Shapes are compared with 4:3 and not with 320:200, because the pixels on
// screen are taller than they are wide.
constexpr int picture_width = 320;
constexpr int picture_height = 200;
constexpr double screen_aspect = 4.0 / 3.0;  // the 320 x 200 picture fills a 4:3 screen
constexpr double pi = 3.14159265358979323846;
constexpr double lobes = 3;

double lanczos(double x) {
    x = std::fabs(x);
    // The formula below would divide zero by zero here; its limit is 1.
    if (x < 1e-9) return 1;
    if (x >= lobes) return 0;
    return lobes * std::sin(pi * x) * std::sin(pi * x / lobes) / (pi * pi * x * x);
}

float linear_of(uint8_t v) {
    const double s = v / 255.0;
    return float(s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4));
}

uint8_t srgb_of(float linear) {
    // The filter has negative lobes, so sums near a sharp edge can fall below 0 or rise above 1.
    const double l = std::clamp(double(linear), 0.0, 1.0);
    const double s = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return uint8_t(std::lround(s * 255));
}

// For each output position, the source positions it is made of and their weights.
struct Tap {
    // May be negative, or the weights may run past the far edge; resample clamps each position as
    // it reads.
    int first = 0;
    std::vector<float> weights;
};

// Shrinking 640 pixels to 320 gives a scale of 2: output 0 is centred at 0.5 and draws on
// positions -5 to 6, twelve weights.
std::vector<Tap> taps(double start, double extent, int out_size) {
    const double scale = extent / out_size;
    // When enlarging, the filter keeps its natural width of three source pixels each side.
    const double widen = std::max(1.0, scale);
    std::vector<Tap> out(static_cast<size_t>(out_size));
    for (int i = 0; i < out_size; ++i) {
        // The halves line up pixel centres rather than corners; without them the picture would
        // shift.
        const double centre = start + (i + 0.5) * scale - 0.5;
        const int first = int(std::floor(centre - lobes * widen)) + 1;
        const int last = int(std::ceil(centre + lobes * widen)) - 1;
        Tap& tap = out[size_t(i)];
        tap.first = first;
        double sum = 0;
        for (int j = first; j <= last; ++j) {
            const double w = lanczos((j - centre) / widen);
            tap.weights.push_back(float(w));
            sum += w;
        }
        // Makes the weights add up to 1, so an even area keeps its brightness.
        for (float& w : tap.weights) w = float(w / sum);
    }
    return out;
}

// Positions outside the photo repeat its edge pixel.
int clamped(int at, int size) { return std::clamp(at, 0, size - 1); }

// The photo's region (x0, y0, w, h in source pixels) resampled to out_w x out_h. Each
// output value sums its taps in order, so the result is the same however the loops
// run: rows first, only the source rows the columns reach, then the columns a whole
// row at a time.
std::vector<float> resample(const Photo& photo, double x0, double y0, double w, double h, int out_w, int out_h) {
    std::array<float, 256> linear{};
    for (int v = 0; v < 256; ++v) linear[size_t(v)] = linear_of(uint8_t(v));
    const std::vector<Tap> across = taps(x0, w, out_w);
    const std::vector<Tap> down = taps(y0, h, out_h);
    int first_row = photo.height - 1, last_row = 0;
    for (const Tap& tap : down) {
        first_row = std::min(first_row, clamped(tap.first, photo.height));
        last_row = std::max(last_row, clamped(tap.first + int(tap.weights.size()) - 1, photo.height));
    }
    // Where each tap of a row reads: the source pixel's first value, edges repeated.
    std::vector<std::vector<size_t>> reads(across.size());
    for (size_t x = 0; x < across.size(); ++x)
        for (size_t k = 0; k < across[x].weights.size(); ++k)
            reads[x].push_back(3 * size_t(clamped(across[x].first + int(k), photo.width)));
    const size_t row_values = size_t(out_w) * 3;
    std::vector<float> rows(size_t(last_row - first_row + 1) * row_values);
    std::vector<float> source(size_t(photo.width) * 3);
    for (int y = first_row; y <= last_row; ++y) {
        const uint8_t* bytes = photo.rgb.data() + size_t(y) * size_t(photo.width) * 3;
        for (size_t i = 0; i < source.size(); ++i) source[i] = linear[bytes[i]];
        float* out = rows.data() + size_t(y - first_row) * row_values;
        for (size_t x = 0; x < across.size(); ++x) {
            const std::vector<float>& weights = across[x].weights;
            float sum[3] = {0, 0, 0};
            for (size_t k = 0; k < weights.size(); ++k) {
                const float* p = source.data() + reads[x][k];
                for (int c = 0; c < 3; ++c) sum[c] += weights[k] * p[c];
            }
            for (int c = 0; c < 3; ++c) out[3 * x + size_t(c)] = sum[c];
        }
    }
    std::vector<float> out(size_t(out_h) * row_values, 0.0f);
    for (int y = 0; y < out_h; ++y) {
        const Tap& tap = down[size_t(y)];
        float* sum = out.data() + size_t(y) * row_values;
        for (size_t k = 0; k < tap.weights.size(); ++k) {
            const float weight = tap.weights[k];
            const float* row = rows.data() + size_t(clamped(tap.first + int(k), photo.height) - first_row) * row_values;
            for (size_t i = 0; i < row_values; ++i) sum[i] += weight * row[i];
        }
    }
    return out;
}

}  // namespace

std::vector<uint8_t> fit_picture(const Photo& photo, Fit fit) {
    const double aspect = double(photo.width) / photo.height;
    double x0 = 0, y0 = 0, w = photo.width, h = photo.height;
    int out_w = picture_width, out_h = picture_height;
    if (fit == Fit::crop) {
        // The middle of the photo in the screen's shape.
        if (aspect > screen_aspect) w = h * screen_aspect;
        else h = w / screen_aspect;
        x0 = (photo.width - w) / 2;
        y0 = (photo.height - h) / 2;
    } else if (aspect > screen_aspect) {
        // The same 1600 x 900 photo comes out 150 rows high, with bars of 25 above and below. The
        // lower bound of 1 keeps an extremely wide photo from getting no rows at all.
        out_h = std::clamp(int(std::lround(picture_height * screen_aspect / aspect)), 1, picture_height);
    } else {
        // A 900 x 1200 photo comes out 180 columns wide, with 70 left over on each side.
        out_w = std::clamp(int(std::lround(picture_width * aspect / screen_aspect)), 1, picture_width);
    }
    const std::vector<float> fitted = resample(photo, x0, y0, w, h, out_w, out_h);
    std::vector<uint8_t> rgba(size_t(picture_width) * picture_height * 4, 0);
    // Colours start at zero, so with full alpha whatever the photo does not cover is black.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // An odd remainder puts the extra line at the bottom or the right.
    const int left = (picture_width - out_w) / 2, top = (picture_height - out_h) / 2;
    for (int y = 0; y < out_h; ++y)
        for (int x = 0; x < out_w; ++x)
            for (int c = 0; c < 3; ++c)
                rgba[(size_t(top + y) * picture_width + size_t(left + x)) * 4 + size_t(c)] =
                    srgb_of(fitted[(size_t(y) * size_t(out_w) + size_t(x)) * 3 + size_t(c)]);
    return rgba;
}

}  // namespace import
