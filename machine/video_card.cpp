// video_card.cpp: display memory routing, EGA write mode 0, Hercules and EGA ports.
#include "machine/video_card.h"

#include <algorithm>

#include "pc/ports.h"

namespace machine {
namespace {

namespace port = pc::port;

// Models the display card's memory and registers on top of one VideoState. A CPU access goes to
// the four EGA planes when the BIOS mode is planar and the address lies in the 64 KB from A000h;
// otherwise it goes to the flat array. Planar reads and writes are coupled through the latches: a
// read fills them, and a later write merges them with the CPU's byte under control of the port
// registers. A mode set puts those registers back to defaults and clears memory. The version
// counter ties this together, moving on when the picture may have changed.
constexpr uint32_t a000 = 0xA0000;
constexpr uint32_t b000 = 0xB0000;
constexpr uint32_t b800 = 0xB8000;

// Function 0 passes the data through; the others combine it with the latch. With data 0xF0 and
// latch 0x3C, 1 gives 0x30, 2 gives 0xFC and 3 gives 0xCC.
uint8_t apply_function(uint8_t function, uint8_t data, uint8_t latch) {
    switch (function & 0x03) {
        case 1: return data & latch;
        case 2: return data | latch;
        case 3: return data ^ latch;
        default: return data;
    }
}

}  // namespace

// `linear` must lie in A0000h-BFFFFh: the array index is not range-checked.
uint8_t VideoCard::read(uint32_t linear) {
    if (state_.planar() && linear >= a000 && linear < a000 + ega_plane_bytes) return planar_read(linear - a000);
    return state_.memory[linear - video_memory_base];
}

void VideoCard::write(uint32_t linear, uint8_t value) {
    if (state_.planar() && linear >= a000 && linear < a000 + ega_plane_bytes) {
        planar_write(linear - a000, value);
        // Counted even if the planes end up unchanged, unlike the flat path below, which compares
        // first.
        ++version_;
        return;
    }
    uint8_t& cell = state_.memory[linear - video_memory_base];
    if (cell != value) {
        cell = value;
        ++version_;
    }
}

uint8_t VideoCard::planar_read(uint32_t offset) {
    // All four latches load, though one plane is returned, because the next planar write draws on
    // each of them.
    for (int plane = 0; plane < 4; ++plane) state_.ega.latches[plane] = state_.planes[plane][offset];
    const uint8_t read_map = state_.ega.graphics[4] & 0x03;
    return state_.ega.latches[read_map];
}

// Write mode 0 (the only one the program uses; mode 08h from the BIOS is read mode 1
// with write mode 0): rotate is ignored, set/reset, function select, bit mask, map mask.
void VideoCard::planar_write(uint32_t offset, uint8_t value) {
    const auto& g = state_.ega.graphics;
    const uint8_t set_reset = g[0];
    const uint8_t enable_set_reset = g[1];
    const uint8_t function = (g[3] >> 3) & 0x03;
    const uint8_t bit_mask = g[8];
    const uint8_t map_mask = state_.ega.sequencer[2];
    for (int plane = 0; plane < 4; ++plane) {
        if ((map_mask & (1 << plane)) == 0) continue;
        uint8_t data = value;
        // Set/reset replaces the CPU's byte for this plane with eight equal bits.
        if (enable_set_reset & (1 << plane)) data = (set_reset & (1 << plane)) ? 0xFF : 0x00;
        const uint8_t latch = state_.ega.latches[plane];
        data = apply_function(function, data, latch);
        // Bits clear in the mask come from the latch, not from the plane, so keeping neighbouring
        // pixels takes a read of the same offset first. Data 0xFF, mask 0x0F and latch 0xA0 store
        // 0xAF.
        state_.planes[plane][offset] = uint8_t((data & bit_mask) | (latch & ~bit_mask));
    }
}

uint8_t VideoCard::read_port(uint16_t port) {
    switch (port) {
        // The index is stored unchecked, so the modulo keeps a read inside the array: with 18
        // registers, index 20 reads register 2. Writes drop such an index instead.
        case port::hercules_crtc_data: return state_.hercules.crtc[state_.hercules.crtc_index % state_.hercules.crtc.size()];
        case port::hercules_status: return 0x00;  // status: no vertical retrace bit games rely on
        case port::sequencer_data: return state_.ega.sequencer[state_.ega.sequencer_index % state_.ega.sequencer.size()];
        case port::graphics_data: return state_.ega.graphics[state_.ega.graphics_index % state_.ega.graphics.size()];
        case port::hercules_crtc_index: return state_.hercules.crtc_index;
        case port::sequencer_index: return state_.ega.sequencer_index;
        case port::graphics_index: return state_.ega.graphics_index;
        default: return 0xFF;
    }
}

void VideoCard::write_port(uint16_t port, uint8_t value) {
    auto& h = state_.hercules;
    auto& e = state_.ega;
    switch (port) {
        // Selecting a register leaves the picture alone, so index writes return before the version
        // count.
        case port::hercules_crtc_index: h.crtc_index = value; return;
        case port::hercules_crtc_data:
            if (h.crtc_index < h.crtc.size()) h.crtc[h.crtc_index] = value;
            break;
        case port::hercules_mode_control: h.mode_control = value; break;
        case port::hercules_configuration: h.configuration = value; break;
        case port::sequencer_index: e.sequencer_index = value; return;
        case port::sequencer_data:
            if (e.sequencer_index < e.sequencer.size()) e.sequencer[e.sequencer_index] = value;
            break;
        case port::graphics_index: e.graphics_index = value; return;
        case port::graphics_data:
            if (e.graphics_index < e.graphics.size()) e.graphics[e.graphics_index] = value;
            break;
        default: return;
    }
    ++version_;
}

void VideoCard::set_mode(uint8_t mode) {
    state_.bios_mode = mode;
    // Back to all planes enabled, full bit mask and empty latches.
    state_.ega = EgaRegisters{};
    state_.hercules.mode_control = (mode == 7) ? 0x08 : 0x00;
    state_.page_offset_bytes = 0;
    state_.cursor_row = 0;
    state_.cursor_column = 0;
    // Stores words low byte first: 0x0720 becomes character 0x20, then attribute 0x07. 0x4000
    // words are 32 KB, so a fill from B800h ends exactly at the end of the array.
    auto fill_words = [this](uint32_t linear, uint32_t words, uint16_t value) {
        for (uint32_t i = 0; i < words; ++i) {
            state_.memory[linear - video_memory_base + 2 * i] = uint8_t(value);
            state_.memory[linear - video_memory_base + 2 * i + 1] = uint8_t(value >> 8);
        }
    };
    switch (mode) {
        case 0x00: case 0x01: case 0x02: case 0x03: fill_words(b800, 0x4000, 0x0720); break;
        case 0x07: fill_words(b000, 0x4000, 0x0720); break;
        case 0x04: case 0x05: case 0x06: case 0x09: fill_words(b800, 0x4000, 0); break;
        case 0x0D:
            for (auto& plane : state_.planes) plane.fill(0);
            break;
        case 0x13:
            std::fill_n(state_.memory.begin(), 0x10000, uint8_t{0});
            load_default_dac(state_);
            break;
        default: break;
    }
    ++version_;
}

void VideoCard::set_dac(uint8_t first, uint16_t count, const uint8_t* rgb) {
    // Entries past 255 are dropped: first 250 with count 10 sets 250 to 255.
    for (uint16_t i = 0; i < count && first + i < 256; ++i)
        for (int c = 0; c < 3; ++c) state_.dac[(first + i) * 3 + c] = rgb[i * 3 + c] & 0x3F;
    ++version_;
}

// Works on the bare state and cannot move the card's version; set_mode does that after calling it.
void load_default_dac(VideoState& state) {
    auto set = [&state](int index, int r, int g, int b) {
        state.dac[index * 3] = uint8_t(r);
        state.dac[index * 3 + 1] = uint8_t(g);
        state.dac[index * 3 + 2] = uint8_t(b);
    };
    // 6-bit levels; entry 6 has its green halved to 21, which makes brown instead of dark yellow.
    static constexpr uint8_t ega16[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) set(i, ega16[i][0], ega16[i][1], ega16[i][2]);
    static constexpr uint8_t grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) set(16 + i, grey[i], grey[i], grey[i]);
    // Colour wheel: 24 hues at three saturations and three intensities.
    int index = 32;
    // 3 x 3 x 24 = 216 entries, filling 32 to 247.
    for (int intensity : {63, 28, 16}) {
        for (int saturation = 0; saturation < 3; ++saturation) {
            // `lo` is the floor of the weakest channel; raising it pales the colour. Intensity 63
            // gives 0, 31 and 45.
            const int lo = saturation == 0 ? 0 : (saturation == 1 ? intensity / 2 : intensity * 45 / 63);
            const int hi = intensity;
            // 24 hues: blue to red to green and back, in steps of a quarter.
            for (int hue = 0; hue < 24 && index < 248; ++hue) {
                const int step = hue % 4;
                // With lo 0 and hi 63 this climbs 0, 15, 31, 47; the next group of four hues
                // starts with that channel at 63, so the groups join without a repeat.
                const int ramp_up = lo + (hi - lo) * step / 4;
                const int ramp_down = hi - (hi - lo) * step / 4;
                int r = lo, g = lo, b = lo;
                switch (hue / 4) {
                    case 0: r = ramp_up; b = hi; break;
                    case 1: r = hi; b = ramp_down; break;
                    case 2: r = hi; g = ramp_up; break;
                    case 3: r = ramp_down; g = hi; break;
                    case 4: g = hi; b = ramp_up; break;
                    default: g = ramp_down; b = hi; break;
                }
                set(index++, r, g, b);
            }
        }
    }
    // The last eight entries, 248 to 255, are black.
    for (; index < 256; ++index) set(index, 0, 0, 0);
}

}  // namespace machine
