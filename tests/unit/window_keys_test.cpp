// window_keys_test.cpp: host keys to BIOS codes: US positions, Shift, Ctrl, Alt,
// Caps Lock, the keypad with and without NumLock, and host text to code page 437.
#ifdef TANGLOO_WINDOW_SDL
#include <gtest/gtest.h>

#include "hosts/window/key_translation.h"

namespace {

// The high byte of a code is the key's scan code and the low byte its character: 0x1E61 is key
// 0x1E giving 'a' (0x61). A low byte of zero marks a key without a character, such as the arrows
// or Alt with a letter.
struct KeyCase {
    SDL_Scancode scancode;
    Uint16 modifiers;
    uint16_t code;
};

TEST(WindowKeys, ScanCodesAndModifiersGiveBiosCodes) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, 0x1E61},
        {SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},
        {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},
        {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
        {SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},
        {SDL_SCANCODE_Q, KMOD_LALT, 0x1000},
        {SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},
        {SDL_SCANCODE_1, KMOD_CAPS, 0x0231},  // Caps Lock leaves the digits alone
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
        {SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x5100},
        {SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
        {SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},
        {SDL_SCANCODE_KP_2, KMOD_NUM, 0x5032},
        {SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},
        {SDL_SCANCODE_KP_7, KMOD_NONE, 0x4700},
        {SDL_SCANCODE_KP_5, KMOD_NONE, 0x4C00},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 0x5300},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, 0x4E2B},
    };
    // Caps Lock and Shift cancel out on letters, and NumLock decides whether a keypad key gives
    // its digit or its cursor code; the scan code stays the same, as in 0x4838 and 0x4800 for the
    // 8.
    for (const KeyCase& c : cases) {
        const auto stroke = window::stroke_of(c.scancode, c.modifiers);
        ASSERT_TRUE(stroke) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(stroke->code, c.code) << SDL_GetScancodeName(c.scancode) << " modifiers " << c.modifiers;
    }
    // A modifier pressed alone is no stroke; it shows only in the shift flags.
    EXPECT_FALSE(window::stroke_of(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    // Right Shift is 1, Ctrl 4 and Alt 8, which add up to 0x0D; the bit for left Shift, 2, stays
    // clear.
    EXPECT_EQ(window::shift_flags_of(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT), 0x0D);
}

// The text arrives as UTF-8, so one character may take several bytes but must become a single
// code. Text without a code gives an empty result, not a substitute character.
TEST(WindowKeys, HostTextBecomesCodePage437) {
    EXPECT_EQ(window::cp437_of_text("z"), uint8_t('z'));
    EXPECT_EQ(window::cp437_of_text("\xC3\xA9"), uint8_t(0x82));    // e acute
    EXPECT_EQ(window::cp437_of_text("\xC3\x9F"), uint8_t(0xE1));    // sharp s
    EXPECT_FALSE(window::cp437_of_text("\xE2\x82\xAC"));          // the euro sign has no code
    EXPECT_FALSE(window::cp437_of_text("\xC3"));                   // cut short
    EXPECT_FALSE(window::cp437_of_text(""));
}

}  // namespace
#endif
