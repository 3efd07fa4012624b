// adapter_select.cpp: choosing the adapter once at start-up, by the command line's
// letter or by asking the BIOS and looking at the ROM.
#include <array>

#include "graphics/adapter_handlers.h"
#include "graphics/graphics_state.h"
#include "graphics/video_adapter.h"
#include "pc/memory.h"
#include "pc/video_bios.h"
#include "ui/input.h"

namespace graphics {
namespace {

constexpr uint8_t monochrome_mode = 7;
constexpr int8_t first_vga_display_code = 7;

// The ROM names a Tandy machine, in either case. The window holds the last five
// bytes read.
bool rom_names_tandy() {
    constexpr std::array<uint8_t, 5> name = {'T', 'A', 'N', 'D', 'Y'};
    std::array<uint8_t, 5> window{};
    for (uint16_t i = 0; i < pc::rom_window_bytes; ++i) {
        for (size_t k = 0; k + 1 < window.size(); ++k) window[k] = window[k + 1];
        window.back() = ui::fold_upper(pc::peek8(pc::rom_window + i));
        if (window == name) return true;
    }
    return false;
}

VideoAdapter detect() {
    if (pc::peek8(pc::bda::video_mode) == monochrome_mode) return VideoAdapter::hercules;
    if (static_cast<int8_t>(pc::video_bios::read_display_combination().al) >= first_vga_display_code)
        return VideoAdapter::vga;
    if (pc::peek8(pc::bda::ega_information) != 0) return VideoAdapter::ega;
    return rom_names_tandy() ? VideoAdapter::tandy : VideoAdapter::cga;
}

}  // namespace

VideoAdapter select_adapter(std::optional<VideoAdapter> forced) {
    state.adapter = forced ? *forced : detect();
    state.screen = handlers_for(state.adapter).screen;
    return state.adapter;
}

VideoAdapter selected_adapter() { return state.adapter; }
pc::FarPtr screen_address() { return state.screen; }

}  // namespace graphics
