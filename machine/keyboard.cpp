// keyboard.cpp: the BIOS keyboard buffer in the BIOS data area.
#include "machine/keyboard.h"

#include "pc/memory.h"

namespace machine {
namespace {
constexpr pc::FarPtr head_pointer = pc::bda::keyboard_head;
constexpr pc::FarPtr tail_pointer = pc::bda::keyboard_tail;
constexpr uint16_t buffer_start = pc::bda::keyboard_buffer.offset;  // the pointers are offsets in 0040h
constexpr uint16_t buffer_end = pc::bda::keyboard_buffer_end.offset;
constexpr pc::FarPtr flags_byte = pc::bda::shift_flags;
pc::FarPtr slot(uint16_t offset) { return {pc::bda::keyboard_buffer.segment, offset}; }
uint16_t next(uint16_t offset) { return offset + 2 >= buffer_end ? buffer_start : uint16_t(offset + 2); }
}  // namespace

Keyboard::Keyboard(AddressSpace& memory) : memory_(memory) {
    memory_.write16(head_pointer, buffer_start);
    memory_.write16(tail_pointer, buffer_start);
}

void Keyboard::press(const KeyStroke& stroke) {
    waiting_.push_back(stroke);
    refill();
}

void Keyboard::refill() {
    while (!waiting_.empty()) {
        const uint16_t head = memory_.read16(head_pointer);
        const uint16_t tail = memory_.read16(tail_pointer);
        if (next(tail) == head) break;  // full
        memory_.write16(slot(tail), waiting_.front().code);
        memory_.write16(tail_pointer, next(tail));
        buffered_flags_.push_back(waiting_.front().held_flags);
        waiting_.pop_front();
    }
    update_flags_byte();
}

void Keyboard::set_live_flags(uint8_t flags) {
    live_flags_ = flags & 0x0F;
    update_flags_byte();
}

void Keyboard::release_read_modifiers() {
    if (last_read_flags_ == 0) return;
    last_read_flags_ = 0;
    update_flags_byte();
}

std::optional<uint16_t> Keyboard::peek() {
    const uint16_t head = memory_.read16(head_pointer);
    if (head == memory_.read16(tail_pointer)) return std::nullopt;
    return memory_.read16(slot(head));
}

std::optional<uint16_t> Keyboard::take() {
    const auto key = peek();
    if (!key) return key;
    memory_.write16(head_pointer, next(memory_.read16(head_pointer)));
    if (!buffered_flags_.empty()) {
        last_read_flags_ = buffered_flags_.front();
        buffered_flags_.pop_front();
    }
    refill();
    return key;
}

uint8_t Keyboard::shift_flags() {
    update_flags_byte();
    return memory_.read8(flags_byte);
}

// Held modifiers: the real keyboard's, and those of the next key to be read; with
// no key waiting, those of the key read last until the program next waits for input.
void Keyboard::update_flags_byte() {
    uint8_t flags = live_flags_;
    flags |= buffered_flags_.empty() ? last_read_flags_ : buffered_flags_.front();
    const uint8_t old = memory_.read8(flags_byte);
    memory_.write8(flags_byte, uint8_t((old & 0xF0) | flags));
}

}  // namespace machine
