// bios.cpp: the BIOS services of the seam: video (10h), equipment (11h),
// keyboard (16h), printer (17h) and the mouse driver (33h).
#include <optional>

#include "machine/machine.h"
#include "pc/keyboard_bios.h"
#include "pc/memory.h"
#include "pc/mouse_driver.h"
#include "pc/system_bios.h"
#include "pc/video_bios.h"

namespace {
machine::Machine& m() { return machine::Machine::current(); }

// What a poll returned, tagged with the kind of poll, for the machine's idle check.
namespace poll_result {
// The kind sits from bit 56 up and the answer goes in the bits below, so equal answers from
// different polls still differ: shift flags of 2 give 0x0200000000000002, which no empty key peek
// can match. A new kind needs its own number here.
constexpr uint64_t empty_key_peek = uint64_t{1} << 56;
constexpr uint64_t shift_flags = uint64_t{2} << 56;
constexpr uint64_t mouse_status = uint64_t{3} << 56;
}  // namespace poll_result
}  // namespace

namespace pc::video_bios {

void set_mode(uint8_t mode) {
    auto& machine = m();
    machine.service();
    machine.video().set_mode(mode);
    auto& memory = machine.memory();
    memory.write8(pc::bda::video_mode, mode);
    const bool text = mode <= 3 || mode == 7;
    // The BIOS data area is kept in step with the video state, for programs that read it directly.
    // Mode 3 gives 80 columns and 4096 page bytes, mode 0x13 gives 40 columns and 0xFA00 (64000)
    // bytes.
    memory.write16(pc::bda::screen_columns, (mode <= 1 || mode == 4 || mode == 5 || mode == 0x0D || mode == 0x13 || mode == 9) ? 40 : 80);
    memory.write16(pc::bda::page_bytes, text ? 4096 : (mode == 0x13 ? 0xFA00 : 0x4000));
    memory.write16(pc::bda::page_offset, 0);
    // One word holds column and row, so this zero puts both at the top left.
    memory.write16(pc::bda::cursor_position, 0);
    machine.note_activity();
}

void set_cursor_shape(uint8_t start, uint8_t end) {
    auto& video = m().video();
    video.state().cursor_start = start;
    video.state().cursor_end = end;
    // End line in the low byte, start line in the high byte: start 6 and end 7 read back as the
    // word 0x0607.
    m().memory().write8(pc::bda::cursor_shape, end);
    m().memory().write8(pc::bda::cursor_shape + 1, start);
    video.touch();
}

void set_cursor_position(uint8_t page, uint8_t row, uint8_t column) {
    // The machine keeps one cursor, that of page 0. Moves on other pages are dropped, and reading
    // them gives a default position.
    if (page != 0) return;
    auto& video = m().video();
    video.state().cursor_row = row;
    video.state().cursor_column = column;
    m().memory().write8(pc::bda::cursor_position, column);
    m().memory().write8(pc::bda::cursor_position + 1, row);
    video.touch();
}

CursorPosition read_cursor_position(uint8_t page) {
    const auto& v = m().video().state();
    if (page != 0) return {};
    return {v.cursor_row, v.cursor_column, v.cursor_start, v.cursor_end};
}

DisplayCombination read_display_combination() {
    if (m().config().adapter != machine::AdapterKind::vga) return {};
    return {0x1A, 0x08};
}

void set_dac_block(uint8_t first, uint16_t count, const uint8_t* rgb) { m().video().set_dac(first, count, rgb); }

}  // namespace pc::video_bios

namespace pc::keyboard_bios {

uint16_t read_key() {
    auto& machine = m();
    // Returns only with a key: each turn services the machine before looking, and an empty buffer
    // leads to a wait and then another look, since a wait may end without a key.
    for (;;) {
        machine.service();
        if (auto key = machine.keyboard().take()) {
            machine.note_activity();  // a key read is progress: the next empty poll runs on
            return *key;
        }
        machine.wait_for_input();
    }
}

std::optional<uint16_t> peek_key() {
    auto& machine = m();
    machine.service();
    // A key waiting is news: the program is about to take it, however often it looks.
    if (auto key = machine.keyboard().peek()) {
        machine.note_activity();
        return key;
    }
    // A true answer from the idle check means the first look may be out of date, so the buffer is
    // looked at again. That second look can still be empty.
    if (machine.polled(poll_result::empty_key_peek)) return machine.keyboard().peek();
    return std::nullopt;
}

uint8_t shift_flags() {
    auto& machine = m();
    machine.service();
    uint8_t flags = machine.keyboard().shift_flags();
    // The flags are part of the poll result, so a pressed or released shift key counts as a
    // different answer and not as the same poll repeated.
    if (machine.polled(poll_result::shift_flags | flags)) flags = machine.keyboard().shift_flags();
    return flags;
}

}  // namespace pc::keyboard_bios

namespace pc::system_bios {

uint16_t equipment_word() { return m().memory().read16(pc::bda::equipment_word); }

uint8_t print_character(uint8_t port, uint8_t character) {
    m().service();
    // Printing counts as progress even when the port then answers with a time-out or an error.
    m().note_activity();
    return m().printers().print(port, character);
}

uint8_t printer_status(uint8_t port) { return m().printers().status(port); }

}  // namespace pc::system_bios

namespace pc::mouse_driver {
namespace {
bool driver_present() { return m().config().mouse; }
}  // namespace

ResetResult reset() {
    if (!driver_present()) return {};
    m().mouse().reset();
    return {true, 2};
}

void show() {
    if (driver_present()) m().mouse().show();
}

void hide() {
    if (driver_present()) m().mouse().hide();
}

Status read_status() {
    if (!driver_present()) return {};
    auto& machine = m();
    machine.service();
    auto status = machine.mouse().read();
    const auto result = [](const machine::Mouse::Status& s) {
        // Buttons start at bit 32, x at bit 16 and y at bit 0, so any movement or click changes
        // the result. Button value 1 at x 320, y 100 gives 0x0300000101400064. The fields stay
        // apart only while x and y each fit in 16 bits.
        return poll_result::mouse_status | uint64_t(s.buttons) << 32 | uint64_t(s.x) << 16 | s.y;
    };
    if (machine.polled(result(status))) status = machine.mouse().read();
    return {status.buttons, status.x, status.y};
}

void set_horizontal_limits(uint16_t minimum, uint16_t maximum) {
    if (driver_present()) m().mouse().set_horizontal_limits(minimum, maximum);
}

void set_vertical_limits(uint16_t minimum, uint16_t maximum) {
    if (driver_present()) m().mouse().set_vertical_limits(minimum, maximum);
}

}  // namespace pc::mouse_driver
