// host_keys_test.cpp: every host's key events to BIOS codes in one table: script
// names, SDL scan codes with modifiers, DOM codes with the typed character, and
// terminal byte sequences; the keypad with and without NumLock; Unicode to code
// page 437.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hosts/web/key_codes.h"
#include "machine/cp437.h"
#include "machine/keymap.h"
#ifdef TANGLOO_WINDOW_SDL
#include "hosts/window/key_translation.h"
#endif
#ifdef TANGLOO_TERMINAL_HOST
#include "hosts/terminal/input_parser.h"
#endif

namespace {

using Stroke = std::optional<machine::KeyStroke>;

struct Row {
    std::string event;
    std::function<Stroke()> press;
    uint16_t code;
    uint8_t flags;
};

Row script(const char* name, uint16_t code, uint8_t flags) {
    return {std::string("script ") + name, [=] { return machine::parse_key(name); }, code, flags};
}

// Modifier bits of the page: 1 left Shift, 2 right Shift, 4 Ctrl, 8 Alt.
Row web(const char* dom_code, char32_t character, int modifiers, bool num_lock, uint16_t code, uint8_t flags) {
    return {std::string("web ") + dom_code + (num_lock ? " NumLock" : ""),
            [=] {
                const web::Modifiers m{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0, (modifiers & 8) != 0};
                return web::stroke_of(dom_code, character, m, num_lock);
            },
            code, flags};
}

#ifdef TANGLOO_WINDOW_SDL
Row window(SDL_Scancode scancode, int modifiers, uint16_t code, uint8_t flags) {
    return {std::string("window ") + SDL_GetScancodeName(scancode) + " mod " + std::to_string(modifiers),
            [=] { return window::stroke_of(scancode, Uint16(modifiers)); }, code, flags};
}
#define WINDOW(...) window(__VA_ARGS__),
#else
#define WINDOW(...)
#endif

#ifdef TANGLOO_TERMINAL_HOST
// The bytes must make exactly one key.
Row terminal(std::string_view bytes, uint16_t code, uint8_t flags) {
    return {"terminal " + testing::PrintToString(std::string(bytes)),
            [=]() -> Stroke {
                terminal::InputParser parser;
                std::vector<terminal::TerminalInput> out;
                parser.feed(bytes, out);
                parser.flush(out);
                if (out.size() != 1 || !std::holds_alternative<machine::KeyStroke>(out[0])) return std::nullopt;
                return std::get<machine::KeyStroke>(out[0]);
            },
            code, flags};
}
#define TERMINAL(...) terminal(__VA_ARGS__),
#else
#define TERMINAL(...)
#endif

TEST(HostKeys, EveryHostsEventsGiveBiosCodes) {
    const Row rows[] = {
        // Letters: Shift, Caps Lock both ways, Ctrl, Alt; a capital in a script is Shift.
        script("j", 0x246A, 0), script("J", 0x244A, 0x02), script("Alt+Q", 0x1000, 0x08), script("Alt+q", 0x1000, 0x08),
        script("Ctrl+C", 0x2E03, 0x04),
        WINDOW(SDL_SCANCODE_A, KMOD_NONE, 0x1E61, 0) WINDOW(SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41, 0x02)
        WINDOW(SDL_SCANCODE_A, KMOD_CAPS, 0x1E41, 0) WINDOW(SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61, 0x01)
        WINDOW(SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01, 0x04) WINDOW(SDL_SCANCODE_Q, KMOD_LALT, 0x1000, 0x08)
        web("KeyA", 'a', 0, false, 0x1E61, 0), web("KeyA", 'A', 1, false, 0x1E41, 0x02),
        web("KeyA", 'A', 0, false, 0x1E41, 0),  // Caps Lock comes in the character
        web("KeyQ", 'q', 8, false, 0x1000, 0x08), web("KeyC", 'c', 4, false, 0x2E03, 0x04),
        web("KeyQ", 'a', 0, false, 0x1061, 0),  // another layout's letter, on the US key's scan code
        TERMINAL("a", 0x1E61, 0) TERMINAL("A", 0x1E41, 0x02) TERMINAL("\x01", 0x1E01, 0x04)
        TERMINAL("\x1Bq", 0x1000, 0x08) TERMINAL("\x1B[97;5u", 0x1E01, 0x04) TERMINAL("\x1B[113;3u", 0x1000, 0x08)
        TERMINAL("\x1B[97;65u", 0x1E41, 0)
        // Digits and signs; Caps Lock leaves the digits alone.
        script("5", 0x0635, 0), script("Alt+1", 0x7800, 0x08), script("*", 0x092A, 0x02),
        WINDOW(SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221, 0x02) WINDOW(SDL_SCANCODE_1, KMOD_CAPS, 0x0231, 0)
        web("Digit1", '!', 1, false, 0x0221, 0x02), web("Digit0", '0', 0, false, 0x0B30, 0),
        // A character from a key the US layout lacks: the US key that types it, or none.
        web("IntlRo", '/', 0, false, 0x352F, 0), web("IntlYen", U'\u00A5', 0, false, 0x009D, 0),
        // Enter, Esc, Backspace, Tab, Space.
        script("Enter", 0x1C0D, 0), script("Esc", 0x011B, 0), script("Backspace", 0x0E08, 0), script("Space", 0x3920, 0),
        WINDOW(SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D, 0) WINDOW(SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D, 0)
        WINDOW(SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B, 0)
        web("Enter", '\r', 0, false, 0x1C0D, 0), web("NumpadEnter", 0, 0, false, 0x1C0D, 0),
        web("Escape", 0, 0, false, 0x011B, 0), web("Tab", 0, 1, false, 0x0F00, 0x02),
        TERMINAL("\r", 0x1C0D, 0) TERMINAL("\x7F", 0x0E08, 0) TERMINAL("\t", 0x0F09, 0) TERMINAL("\x1B[Z", 0x0F00, 0x02)
        TERMINAL("\x1B[27u", 0x011B, 0)
        // Cursor keys and their Shift, Ctrl and Alt codes.
        script("Up", 0x4800, 0), script("Shift+Up", 0x4800, 0x02), script("Del", 0x5300, 0),
        WINDOW(SDL_SCANCODE_UP, KMOD_NONE, 0x4800, 0) WINDOW(SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x5100, 0)
        web("ArrowLeft", 0, 4, false, 0x7300, 0x04), web("Delete", 0, 0, false, 0x5300, 0),
        TERMINAL("\x1B[A", 0x4800, 0) TERMINAL("\x1BOB", 0x5000, 0) TERMINAL("\x1B[1;5D", 0x7300, 0x04)
        TERMINAL("\x1B[1;3C", 0x9D00, 0x08) TERMINAL("\x1B[H", 0x4700, 0) TERMINAL("\x1B[4~", 0x4F00, 0)
        TERMINAL("\x1B[5~", 0x4900, 0) TERMINAL("\x1B[6;2~", 0x5100, 0x02) TERMINAL("\x1B[2~", 0x5200, 0)
        TERMINAL("\x1B[3~", 0x5300, 0)
        // Function keys.
        script("F1", 0x3B00, 0),
        WINDOW(SDL_SCANCODE_F1, KMOD_NONE, 0x3B00, 0)
        web("F12", 0, 0, false, 0x8600, 0),
        TERMINAL("\x1BOP", 0x3B00, 0) TERMINAL("\x1B[1;2P", 0x5400, 0x02) TERMINAL("\x1B[15~", 0x3F00, 0)
        TERMINAL("\x1B[24~", 0x8600, 0) TERMINAL("\x1B[[A", 0x3B00, 0) TERMINAL("\x1B[21;5~", 0x6700, 0x04)
        // The keypad with NumLock: digits, '.', and signs whatever the lock.
        script("KP8", 0x4838, 0), script("KP2", 0x5032, 0),
        WINDOW(SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838, 0) WINDOW(SDL_SCANCODE_KP_2, KMOD_NUM, 0x5032, 0)
        WINDOW(SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E, 0) WINDOW(SDL_SCANCODE_KP_PLUS, KMOD_NONE, 0x4E2B, 0)
        web("Numpad8", '8', 0, true, 0x4838, 0), web("NumpadDecimal", '.', 0, true, 0x532E, 0),
        web("NumpadDecimal", ',', 0, true, 0x532C, 0),  // a layout's decimal comma
        web("NumpadMultiply", '*', 0, false, 0x372A, 0),
        TERMINAL("\x1BOx", 0x4838, 0) TERMINAL("\x1BOk", 0x4E2B, 0) TERMINAL("\x1BOn", 0x532E, 0)
        TERMINAL("\x1B[57407;129u", 0x4838, 0) TERMINAL("\x1B[57413u", 0x4E2B, 0) TERMINAL("\x1B[57409u", 0x532E, 0)
        // Without NumLock: cursor keys, '.' is Del, 5 is 4C00h.
        WINDOW(SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800, 0) WINDOW(SDL_SCANCODE_KP_7, KMOD_NONE, 0x4700, 0)
        WINDOW(SDL_SCANCODE_KP_5, KMOD_NONE, 0x4C00, 0) WINDOW(SDL_SCANCODE_KP_PERIOD, KMOD_NONE, 0x5300, 0)
        WINDOW(SDL_SCANCODE_KP_5, KMOD_LCTRL, 0x4C00, 0x04)
        web("Numpad8", 0, 0, false, 0x4800, 0), web("Numpad5", 0, 0, false, 0x4C00, 0),
        web("NumpadDecimal", 0, 0, false, 0x5300, 0), web("Numpad1", 0, 4, false, 0x7500, 0x04),
        TERMINAL("\x1B[57407u", 0x4800, 0) TERMINAL("\x1B[E", 0x4C00, 0) TERMINAL("\x1BOE", 0x4C00, 0)
        TERMINAL("\x1B[57426u", 0x5300, 0)
        // Code page 437 beyond ASCII.
        web("KeyE", U'\u00E9', 0, false, 0x1282, 0),
        TERMINAL("\xC3\xA9", 0x0082, 0) TERMINAL("\x1B[233u", 0x0082, 0)
    };
    for (const Row& row : rows) {
        const Stroke stroke = row.press();
        ASSERT_TRUE(stroke) << row.event;
        EXPECT_EQ(stroke->code, row.code) << row.event;
        EXPECT_EQ(stroke->held_flags, row.flags) << row.event;
    }
}

TEST(HostKeys, KeysThePcLacksGiveNothing) {
    EXPECT_FALSE(machine::parse_key("Hyper+X"));
    EXPECT_FALSE(machine::parse_key("F13"));
    EXPECT_FALSE(web::stroke_of("ShiftLeft", 0, {true, false, false, false}, false));
    EXPECT_FALSE(web::stroke_of("IntlYen", U'\u20AC', {}, false));  // the euro sign has no code
#ifdef TANGLOO_WINDOW_SDL
    EXPECT_FALSE(window::stroke_of(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT));
    EXPECT_EQ(window::shift_flags_of(KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT), 0x0D);
#endif
}

TEST(HostKeys, HostTextBecomesCodePage437) {
    EXPECT_EQ(machine::cp437_of_utf8("z"), uint8_t('z'));
    EXPECT_EQ(machine::cp437_of_utf8("\xC3\xA9"), uint8_t(0x82));  // e acute
    EXPECT_EQ(machine::cp437_of_utf8("\xC3\x9F"), uint8_t(0xE1));  // sharp s
    EXPECT_FALSE(machine::cp437_of_utf8("\xE2\x82\xAC"));          // the euro sign has no code
    EXPECT_FALSE(machine::cp437_of_utf8("\xC3"));                  // cut short
    EXPECT_FALSE(machine::cp437_of_utf8(""));
    EXPECT_FALSE(machine::cp437_of_utf8("\x01"));  // a control character's picture is no typed character
    for (int byte = 0x80; byte < 0x100; ++byte)
        EXPECT_EQ(machine::cp437_of(machine::cp437_to_unicode(uint8_t(byte))), byte) << byte;
}

}  // namespace
