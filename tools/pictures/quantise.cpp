// quantise.cpp: colour quantisation and dithering through libimagequant: a palette
// chosen for the picture, or a fixed one (the adapters' own colours), with
// error-diffusion dithering of a chosen strength.
#include "tools/pictures/quantise.h"

#include <libimagequant.h>
#ifdef _OPENMP
#include <omp.h>
#endif

#include <algorithm>
#include <cmath>
#include <memory>

namespace pictures {
namespace {

uint8_t byte_of(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

struct AttrDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
};
struct ImageDeleter {
    void operator()(liq_image* p) const { liq_image_destroy(p); }
};
struct ResultDeleter {
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

std::optional<Indexed> quantise_rgba(const std::vector<uint8_t>& rgba, const QuantiseOptions& options) {
    if (rgba.size() != size_t(width) * height * 4) return std::nullopt;
    const int colours = std::clamp(options.colours, 2, 256);
    const bool fixed = !options.fixed_palette.empty();
#ifdef _OPENMP
    // libimagequant runs its loops on OpenMP threads. For 64000 pixels the threads
    // spend more time waiting for each other than working, many times more on a
    // busy machine (three photos: 0.35 s on one thread, 2.2 s on all of them).
    omp_set_num_threads(1);
#endif
    std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr) return std::nullopt;
    liq_set_max_colors(attr.get(), fixed ? int(options.fixed_palette.size()) : colours);
    liq_set_speed(attr.get(), 1);  // the slowest and best: 64000 pixels take a fraction of a second
    // The VGA DAC keeps six bits of each component: a palette chosen at that precision
    // is dithered against the colours the player will actually see.
    if (options.six_bit_palette) liq_set_min_posterization(attr.get(), 2);
    std::unique_ptr<liq_image, ImageDeleter> image(
        liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
    if (!image) return std::nullopt;
    for (const auto& c : options.fixed_palette) liq_image_add_fixed_color(image.get(), {c[0], c[1], c[2], 255});
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return std::nullopt;
    std::unique_ptr<liq_result, ResultDeleter> result(raw);
    liq_set_dithering_level(result.get(), float(std::clamp(options.dithering, 0.0, 1.0)));
    Indexed out;
    if (liq_write_remapped_image(result.get(), image.get(), out.pixels.data(), out.pixels.size()) != LIQ_OK)
        return std::nullopt;
    const liq_palette* palette = liq_get_palette(result.get());
    if (fixed) {
        // The file keeps the fixed palette's own order; the library may have sorted it.
        out.palette = options.fixed_palette;
        std::array<uint8_t, 256> order{};
        for (unsigned i = 0; i < palette->count; ++i) {
            const liq_color& c = palette->entries[i];
            for (size_t f = 0; f < options.fixed_palette.size(); ++f)
                if (options.fixed_palette[f] == std::array<uint8_t, 3>{c.r, c.g, c.b}) order[i] = uint8_t(f);
        }
        for (uint8_t& p : out.pixels) p = order[p];
    } else {
        for (unsigned i = 0; i < palette->count; ++i)
            out.palette.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b});
    }
    // A picture of few colours still gets as many palette entries as were asked for.
    const size_t entries = fixed ? options.fixed_palette.size() : size_t(colours);
    out.palette.resize(std::max(entries, out.palette.size()), {0, 0, 0});
    return out;
}

std::vector<uint8_t> rgba_of(const RgbImage& image) {
    std::vector<uint8_t> rgba;
    rgba.reserve(image.size() * 4);
    for (const Rgb& c : image) {
        rgba.push_back(byte_of(c.r));
        rgba.push_back(byte_of(c.g));
        rgba.push_back(byte_of(c.b));
        rgba.push_back(255);
    }
    return rgba;
}

}  // namespace pictures
