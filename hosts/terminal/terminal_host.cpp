// terminal_host.cpp: what the terminal shows of the display, and its hand-over.
#include "hosts/terminal/terminal_host.h"

namespace terminal {
namespace {
// Turns the machine's video state into a picture and passes it from the program's thread to the
// terminal's. present() builds the picture outside the lock, drops it when it equals the last one,
// and otherwise puts it in a single slot under picture_mutex_. take_picture() empties that slot,
// so a slow terminal skips pictures in between but still gets the newest.
constexpr uint32_t colour_text = 0xB8000, mono_text = 0xB0000, text_segment_bytes = 0x8000;
constexpr uint8_t text_pointer_xor = 0x77;  // the driver's text pointer turns the cell's colours over

bool text_mode(const machine::VideoState& v) { return !v.hercules_graphics() && (v.bios_mode <= 3 || v.bios_mode == 7); }
}  // namespace

Picture picture_of(const machine::VideoState& video, const machine::PointerState& pointer) {
    Picture p;
    if (!text_mode(video)) {
        p.text = false;
        p.frame = machine::render_display(video);
        machine::draw_pointer(p.frame, video, pointer);
        return p;
    }
    p.mono = video.bios_mode == 7;
    p.columns = video.bios_mode <= 1 ? 40 : 80;
    p.cells.resize(size_t(p.columns * p.rows) * 2);
    // A Hercules card in text mode with its display switched off shows nothing.
    const bool display_on = !p.mono || (video.hercules.mode_control & 0x08) != 0;
    const uint32_t base = (p.mono ? mono_text : colour_text) - machine::video_memory_base;
    // The offset wraps inside the 32 KB segment: with a page offset of 0x7F00, byte 0x100 of the
    // picture comes from offset 0.
    for (size_t i = 0; i < p.cells.size(); ++i)
        p.cells[i] = display_on ? video.memory[base + (video.page_offset_bytes + i) % text_segment_bytes] : 0;
    if (pointer.visible && pointer.x_range > 0 && pointer.y_range > 0) {
        // Scaled from the pointer's range to cells: x 320 of 640 in 80 columns is column 40. An x
        // equal to the range gives column 80, which the check below rejects.
        const int column = int(uint32_t(pointer.x) * uint32_t(p.columns) / pointer.x_range);
        const int row = int(uint32_t(pointer.y) * uint32_t(p.rows) / pointer.y_range);
        if (column < p.columns && row < p.rows) p.cells[size_t(row * p.columns + column) * 2 + 1] ^= text_pointer_xor;
    }
    const int cell_lines = p.mono ? 14 : 8;
    const int start = video.cursor_start & 0x1F, end = std::min(video.cursor_end & 0x1F, cell_lines - 1);
    p.cursor_visible = display_on && !video.cursor_hidden() && start <= end && video.cursor_column < p.columns &&
                       video.cursor_row < p.rows;
    p.cursor_column = video.cursor_column;
    p.cursor_row = video.cursor_row;
    p.block_cursor = end - start >= cell_lines / 2;
    return p;
}

TerminalHost::TerminalHost(std::function<void()> wake_terminal, Speaker speaker)
    : RealTimeHost(std::move(speaker)), wake_terminal_(std::move(wake_terminal)) {}

void TerminalHost::present(const machine::DisplaySnapshot& display) {
    if (!display.video || ending()) return;
    Picture plain = picture_of(*display.video, display.pointer);
    if (have_last_ && plain == last_plain_) return;  // the same picture: nothing to send
    const auto now_real = Clock::now();
    ShownPicture shown;
    if (const auto held = pointer_hold_.held(display.pointer, now_real)) {
        shown.with_pointer = picture_of(*display.video, held->pointer);
        shown.pointer_held_until = held->until;
    }
    last_plain_ = plain;
    have_last_ = true;
    shown.plain = std::move(plain);
    bool was_new = false;
    {
        std::lock_guard lock(picture_mutex_);
        was_new = picture_new_;
        picture_ = std::move(shown);
        picture_new_ = true;
    }
    // An untaken picture has had its wake already, so replacing it needs no other. The call comes
    // after the lock is released, so the woken thread need not wait for it.
    if (!was_new && wake_terminal_) wake_terminal_();
}

bool TerminalHost::take_picture(ShownPicture& picture) {
    std::lock_guard lock(picture_mutex_);
    // The caller's picture stays as it was when nothing new has come.
    if (!picture_new_) return false;
    picture = std::move(picture_);
    picture_ = {};
    picture_new_ = false;
    return true;
}

}  // namespace terminal
