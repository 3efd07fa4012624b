// scenes.cpp: the sample pictures: two fractals, a plasma, a lake at sunset and tiles.
#include <algorithm>
#include <cmath>
#include <complex>

#include "tools/pictures/sample_pictures.h"

namespace pictures {
namespace {

// Each picture is a function of the pixel position alone: its drawing function hands a lambda to
// escape_time, which calls it for each pixel and returns the image row by row. The fractals turn
// an escape count into a colour through ramp, plasma and tiles use hue, and the lake is layered
// from fixed colours. Nothing random goes in, so a scene comes out the same on every run.
constexpr double pi = 3.14159265358979323846;

Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A smooth cyclic colour ramp: deep blue, cyan, gold, red, back to blue.
Rgb ramp(double t) {
    static const Rgb stops[] = {{0.02, 0.02, 0.25}, {0.0, 0.6, 0.9}, {1.0, 0.85, 0.3}, {0.8, 0.1, 0.1}, {0.02, 0.02, 0.25}};
    // Using floor also brings negative values into range: -0.25 becomes 0.75.
    t = t - std::floor(t);
    const double at = t * 4;
    // With t = 0.3, at is 1.2, so the colour lies a fifth of the way from cyan to gold. The min
    // keeps i + 1 inside the table if rounding makes t exactly 1.
    const int i = std::min(3, int(at));
    return mix(stops[i], stops[i + 1], at - i);
}

// Three cosines a third of a turn apart, each kept within 0..1; the colours repeat when h grows by
// 1.
Rgb hue(double h) {
    return {0.5 + 0.5 * std::cos(2 * pi * h), 0.5 + 0.5 * std::cos(2 * pi * (h - 1.0 / 3)),
            0.5 + 0.5 * std::cos(2 * pi * (h - 2.0 / 3))};
}

template <typename Escape>
RgbImage escape_time(Escape escape) {
    RgbImage image(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image[size_t(y * width + x)] = escape(x, y);
    return image;
}

// Smooth escape count, or a negative value inside the set.
double smooth_escape(std::complex<double> z, std::complex<double> c, int limit) {
    for (int n = 0; n < limit; ++n) {
        z = z * z + c;
        const double m = std::norm(z);
        // The logarithms make the count continuous: m just over 256 at n = 9 gives 10 - 2 = 8, and
        // a neighbour just under it escapes one step later with m near 65536, giving 11 - 3 = 8 as
        // well.
        if (m > 256) return n + 1 - std::log2(std::log2(m) / 2);
    }
    return -1;
}

RgbImage mandelbrot() {
    return escape_time([](int x, int y) {
        const std::complex<double> c(-2.2 + 3.2 * x / width, -1.2 + 2.4 * y / height * 1.0);
        const double n = smooth_escape(0, c, 200);
        return n < 0 ? Rgb{0, 0, 0} : ramp(n / 24);
    });
}

RgbImage julia() {
    return escape_time([](int x, int y) {
        const std::complex<double> z(-1.6 + 3.2 * x / width, -1.0 + 2.0 * y / height);
        // Here the pixel is the starting z and c is fixed, the reverse of mandelbrot.
        const double n = smooth_escape(z, {-0.8, 0.156}, 160);
        return n < 0 ? Rgb{0.1, 0.0, 0.15} : ramp(0.35 + n / 30);
    });
}

RgbImage plasma() {
    return escape_time([](int x, int y) {
        const double u = x / 40.0, v = y / 40.0;
        const double s = std::sin(u * 1.3) + std::sin(v * 1.7 + u * 0.4) + std::sin(std::hypot(u - 4, v - 2.5) * 2.1) +
                         std::sin(std::hypot(u - 1, v - 4) * 1.4);
        // Four sines sum to -4..4, so this spans one turn of the hue circle at most.
        return hue(s / 8 + 0.5);
    });
}

// Height of a mountain ridge at column x: a few sines of fixed phases.
double ridge(double x, double base, double scale, double phase) {
    // The weights add up to 1, so the ridge stays within `scale` rows of `base`.
    return base - scale * (0.5 * std::sin(x / 37.0 + phase) + 0.3 * std::sin(x / 13.0 + 2 * phase) +
                           0.2 * std::sin(x / 5.3 + 3 * phase));
}

// Painted back to front, each later test covering the earlier colours. Rows grow downwards, so y >
// ridge means below the skyline.
Rgb landscape_above(int x, int y) {
    const double horizon = 130;
    // Sky from violet at the top to orange at the horizon, with the sun.
    Rgb colour = mix({0.25, 0.15, 0.45}, {1.0, 0.55, 0.2}, std::clamp(y / horizon, 0.0, 1.0));
    const double sun = std::hypot(x - 220.0, y - 92.0);
    if (sun < 18) colour = {1.0, 0.95, 0.6};
    else if (sun < 30) colour = mix({1.0, 0.8, 0.4}, colour, (sun - 18) / 12);
    if (y > ridge(x, 100, 30, 0.7)) colour = mix({0.35, 0.2, 0.4}, colour, 0.2);
    if (y > ridge(x, 120, 14, 2.1)) colour = {0.1, 0.25, 0.15};
    // Pines on the near shore.
    for (int tree = 0; tree < 9; ++tree) {
        const double tx = 18 + tree * 37 + 9 * std::sin(tree * 2.3);
        const double top = 92 + 8 * std::cos(tree * 1.7);
        if (y >= top && y < horizon && std::abs(x - tx) < (y - top) * 0.3) colour = {0.02, 0.15 + 0.03 * (tree % 3), 0.05};
    }
    return colour;
}

RgbImage lake() {
    return escape_time([](int x, int y) {
        // Must match the horizon in landscape_above, where the pines end.
        const int horizon = 130;
        if (y < horizon) return landscape_above(x, y);
        // The water mirrors the land, rippled and darkened.
        const int mirrored = std::max(0, 2 * horizon - y - 1);
        const int ripple = int(3 * std::sin(y * 0.9 + x * 0.05));
        // Row 130 mirrors row 129, and row 199 mirrors row 60.
        const Rgb above = landscape_above(std::clamp(x + ripple, 0, width - 1), mirrored);
        return mix(above, {0.05, 0.1, 0.3}, 0.45);
    });
}

RgbImage tiles() {
    return escape_time([](int x, int y) {
        const int tx = x / 40, ty = y / 40;
        // The centre falls between pixels 19 and 20, which keeps the 40-pixel tile symmetrical.
        const double cx = x % 40 - 19.5, cy = y % 40 - 19.5;
        const double r = std::hypot(cx, cy);
        const bool dark = (tx + ty) % 2 == 0;
        Rgb colour = dark ? Rgb{0.1, 0.1, 0.3} : Rgb{0.9, 0.9, 0.8};
        if (r < 15) colour = hue((tx * 3 + ty * 5) / 16.0);
        if (r < 7) colour = dark ? Rgb{1, 1, 1} : Rgb{0, 0, 0};
        if (std::abs(r - 11) < 1.2) colour = mix(colour, {0, 0, 0}, 0.7);
        return colour;
    });
}

}  // namespace

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"FRACT", mandelbrot}, {"JULIA", julia}, {"WAVES", plasma}, {"LAKE", lake}, {"TILES", tiles},
    };
    return all;
}

}  // namespace pictures
