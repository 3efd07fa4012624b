// quantise.cpp: colour quantisation and dithering: libimagequant chooses the palette
// (or a fixed one is given: the adapters' own colours), which is then refined for the
// dithered picture, and serpentine Floyd-Steinberg error diffusion of a chosen
// strength maps the pixels onto it. libimagequant's own remapping dithers less where
// the picture is busy; full diffusion everywhere, onto a palette refined for it, comes
// much closer to the picture as the eye blends it (bench/import_quality.py).
#include "hosts/import/indexed/quantise.h"

#include <libimagequant.h>
#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>

#include "hosts/import/indexed/nearest_colour.h"

namespace pictures {
namespace {

using Palette = std::vector<std::array<uint8_t, 3>>;

// The nearest value a 6-bit DAC shows: k << 2 | k >> 4 for k of 0 to 63.
uint8_t six_bit(double v) {
    const int k = std::clamp(int(std::lround(v * 63 / 255)), 0, 63);
    return uint8_t(k << 2 | k >> 4);
}

struct AttrDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageDeleter {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// The palette libimagequant chooses for the picture; empty if it fails.
Palette chosen_palette(const std::vector<uint8_t>& rgba, int colours, int speed) {
#ifdef _OPENMP
    // libimagequant runs its loops on OpenMP threads. For 64000 pixels the threads
    // spend more time waiting for each other than working, many times more on a
    // busy machine (three photos: 0.35 s on one thread, 2.2 s on all of them).
    omp_set_num_threads(1);
#endif
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr) return {};
    liq_set_max_colors(attr.get(), colours);
    liq_set_speed(attr.get(), speed);
    std::unique_ptr<liq_image, ImageDeleter> image(liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
    if (!image) return {};
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return {};
    std::unique_ptr<liq_result, ResultDeleter> result(raw);
    const liq_palette* palette = liq_get_palette(result.get());
    Palette out;
    for (unsigned i = 0; i < palette->count; ++i)
        out.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
    return out;
}

// Per palette entry: the sum of the colours the pixels mapped onto it asked for, and
// how many pixels.
using Demand = std::vector<std::array<double, 4>>;

// Moves each palette entry `share` of the way to what its pixels asked for.
void move_towards(Palette& palette, const Demand& demand, double share, bool six_bit_palette) {
    for (size_t i = 0; i < palette.size(); ++i) {
        if (demand[i][3] == 0) continue;
        for (size_t c = 0; c < 3; ++c) {
            const double target = palette[i][c] + share * (demand[i][c] / demand[i][3] - palette[i][c]);
            palette[i][c] = six_bit_palette ? six_bit(target) : uint8_t(std::lround(std::clamp(target, 0.0, 255.0)));
        }
    }
}

// Lloyd's rounds in sRGB: each entry moves to the mean of the pixels nearest to it.
void refine_undithered(const std::vector<uint8_t>& rgba, Palette& palette, bool six_bit_palette) {
    constexpr int rounds = 2;
    for (int round = 0; round < rounds; ++round) {
        Demand demand(palette.size(), {0, 0, 0, 0});
        const NearestColour nearest(palette);
        size_t last = 0;
        for (size_t p = 0; p < rgba.size(); p += 4) {
            const float colour[3] = {float(rgba[p]), float(rgba[p + 1]), float(rgba[p + 2])};
            last = nearest(colour, last);
            auto& d = demand[last];
            for (size_t c = 0; c < 3; ++c) d[c] += colour[c];
            d[3] += 1;
        }
        move_towards(palette, demand, 1.0, six_bit_palette);
    }
}

// Floyd-Steinberg error diffusion in serpentine order onto `palette`, `strength` of
// each pixel's error passed on to its neighbours; what each entry was asked for.
Demand diffuse(const std::vector<uint8_t>& rgba, const Palette& palette, double strength, std::vector<uint8_t>& pixels) {
    Demand demand(palette.size(), {0, 0, 0, 0});
    // Two rows of carried error, with a pixel of margin at each end.
    std::vector<float> here(size_t(width + 2) * 3, 0), below(size_t(width + 2) * 3, 0);
    const auto weight = float(std::clamp(strength, 0.0, 1.0));
    const NearestColour nearest(palette);
    size_t best = 0;
    for (int y = 0; y < height; ++y) {
        const bool leftwards = y % 2 == 1;
        const int ahead = leftwards ? -1 : 1;
        for (int step = 0; step < width; ++step) {
            const int x = leftwards ? width - 1 - step : step;
            const size_t at = size_t(y) * width + size_t(x);
            float wanted[3];
            for (size_t c = 0; c < 3; ++c)
                wanted[c] = std::clamp(float(rgba[at * 4 + c]) + here[size_t(x + 1) * 3 + c], 0.0f, 255.0f);
            best = nearest(wanted, best);
            pixels[at] = uint8_t(best);
            demand[best][3] += 1;
            for (size_t c = 0; c < 3; ++c) {
                demand[best][c] += wanted[c];
                const float error = (wanted[c] - palette[best][c]) * weight;
                here[size_t(x + 1 + ahead) * 3 + c] += error * 7 / 16;
                below[size_t(x + 1 - ahead) * 3 + c] += error * 3 / 16;
                below[size_t(x + 1) * 3 + c] += error * 5 / 16;
                below[size_t(x + 1 + ahead) * 3 + c] += error * 1 / 16;
            }
        }
        std::swap(here, below);
        std::fill(below.begin(), below.end(), 0.0f);
    }
    return demand;
}

// Rounds in which each entry moves a share of the way to what the pixels dithered
// onto it asked for (their colour plus the error they carried): the palette spreads
// to where dithering needs colours. Moving all the way overshoots and the palette
// falls apart; a quarter, twice, took the blurred error down by a fifth.
void refine_dithered(const std::vector<uint8_t>& rgba, Palette& palette, double strength, bool six_bit_palette,
                     const Refinement& refinement, std::vector<uint8_t>& pixels) {
    for (int round = 0; round < refinement.spread_rounds; ++round)
        move_towards(palette, diffuse(rgba, palette, strength, pixels), refinement.spread_share, six_bit_palette);
}

// The picture as the eye blends dithering: a Gaussian of sigma 1 over each sRGB
// component, rows then columns, edges repeated. Each value sums its taps in order,
// a whole row at a time.
std::vector<float> blurred(const std::vector<float>& rgb) {
    constexpr int radius = 3;
    float kernel[2 * radius + 1];
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-0.5f * float(i * i));
    for (float& k : kernel) k /= sum;
    const size_t row_values = size_t(width) * 3;
    std::vector<float> across(rgb.size(), 0.0f), out(rgb.size(), 0.0f);
    std::vector<float> padded((size_t(width) + 2 * radius) * 3);
    for (int y = 0; y < height; ++y) {
        const float* row = rgb.data() + size_t(y) * row_values;
        for (int x = -radius; x < width + radius; ++x)
            for (size_t c = 0; c < 3; ++c)
                padded[size_t(x + radius) * 3 + c] = row[size_t(std::clamp(x, 0, width - 1)) * 3 + c];
        float* to = across.data() + size_t(y) * row_values;
        for (int i = 0; i <= 2 * radius; ++i) {
            const float* from = padded.data() + size_t(i) * 3;
            for (size_t v = 0; v < row_values; ++v) to[v] += kernel[i] * from[v];
        }
    }
    for (int y = 0; y < height; ++y) {
        float* to = out.data() + size_t(y) * row_values;
        for (int i = -radius; i <= radius; ++i) {
            const float* from = across.data() + size_t(std::clamp(y + i, 0, height - 1)) * row_values;
            for (size_t v = 0; v < row_values; ++v) to[v] += kernel[i + radius] * from[v];
        }
    }
    return out;
}

// How far the dithered picture, blended, is from the blended original (squared).
double blended_error(const std::vector<float>& blended_original, const Palette& palette, const std::vector<uint8_t>& pixels) {
    std::vector<float> rgb(pixels.size() * 3);
    for (size_t p = 0; p < pixels.size(); ++p)
        for (size_t c = 0; c < 3; ++c) rgb[p * 3 + c] = palette[pixels[p]][c];
    const std::vector<float> blended = blurred(rgb);
    double error = 0;
    for (size_t i = 0; i < blended.size(); ++i) error += double(blended[i] - blended_original[i]) * (blended[i] - blended_original[i]);
    return error;
}

}  // namespace

std::optional<Indexed> quantise_rgba(const std::vector<uint8_t>& rgba, const QuantiseOptions& options) {
    if (rgba.size() != size_t(width) * height * 4) return std::nullopt;
    const bool fixed = !options.fixed_palette.empty();
    const size_t entries = fixed ? options.fixed_palette.size() : size_t(std::clamp(options.colours, 2, 256));
    Indexed out;
    out.palette = fixed ? options.fixed_palette
                        : chosen_palette(rgba, int(entries), std::clamp(options.refinement.palette_speed, 1, 10));
    if (out.palette.empty()) return std::nullopt;
    if (!fixed) {
        // Dithered against the colours the VGA DAC will really show.
        if (options.six_bit_palette)
            for (auto& colour : out.palette)
                for (uint8_t& c : colour) c = six_bit(c);
        refine_undithered(rgba, out.palette, options.six_bit_palette);
        // Spreading the palette for dithering helps most photos and ruins some smooth
        // drawings at few colours: the one that looks closer, blended, is kept.
        Palette spread = out.palette;
        std::vector<uint8_t> spread_pixels(out.pixels.size());
        refine_dithered(rgba, spread, options.dithering, options.six_bit_palette, options.refinement, spread_pixels);
        diffuse(rgba, spread, options.dithering, spread_pixels);
        diffuse(rgba, out.palette, options.dithering, out.pixels);
        std::vector<float> original(size_t(width) * height * 3);
        for (size_t p = 0; p < original.size() / 3; ++p)
            for (size_t c = 0; c < 3; ++c) original[p * 3 + c] = rgba[p * 4 + c];
        const std::vector<float> blended_original = blurred(original);
        if (blended_error(blended_original, spread, spread_pixels) < blended_error(blended_original, out.palette, out.pixels)) {
            out.palette = spread;
            out.pixels = spread_pixels;
        }
    } else {
        diffuse(rgba, out.palette, options.dithering, out.pixels);
    }
    // A picture of few colours still gets as many palette entries as were asked for.
    out.palette.resize(std::max(entries, out.palette.size()), {0, 0, 0});
    return out;
}

}  // namespace pictures
