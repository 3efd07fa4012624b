// terminal_gamepads_test.cpp: a controller (SDL's virtual one, in this process) read
// by the terminal's controllers on their own deadlines, with no SDL event wait: keys
// in text modes, the pointer and buttons in graphics modes, Start left alone, and the
// reading schedule (a second with none, a tick with one, faster while a stick is off
// centre). The deadlines are taken as the clock, so nothing waits in real time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#ifdef TANGLOO_WINDOW_SDL
#include <SDL.h>

#include "hosts/terminal/terminal_gamepads.h"
#include "machine/keymap.h"
#endif

namespace {

#if defined(TANGLOO_WINDOW_SDL) && SDL_VERSION_ATLEAST(2, 24, 0)
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Seen {
    std::vector<uint16_t> keys;  // scan code << 8 | character
    std::vector<std::pair<uint8_t, bool>> buttons;
    std::vector<machine::PointerAt> pointers;
};

class TerminalGamepadsTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("SSH_CONNECTION");
        unsetenv("SSH_TTY");
        pads_ = terminal::TerminalGamepads::open(
            terminal::TerminalGamepads::Actions{
                [this](const machine::KeyStroke& stroke) { seen_.keys.push_back(stroke.code); },
                [this](uint8_t bit, bool down) { seen_.buttons.emplace_back(bit, down); },
                [this](const machine::PointerAt& at) { seen_.pointers.push_back(at); },
                [this] { return text_; },
            },
            33ms);
        pads_->start();
        // SDL is up now: the virtual controller goes into the subsystem the pads started.
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "test pad";
        before_plug_ = wait();
        device_ = SDL_JoystickAttachVirtualEx(&description);
        ASSERT_GE(device_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        read();  // the pads hear it arrive
    }
    void TearDown() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        pads_.reset();  // closes the controller; the subsystem stays up for the detach
        if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    }
    // How long until the next read.
    Clock::duration wait() const { return *pads_->next_deadline() - Clock::now(); }
    // One read at its deadline.
    void read() { pads_->on_deadlines(*pads_->next_deadline()); }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, which, down);
        read();
    }
    void tap(SDL_GameControllerButton which) {
        button(which, true);
        button(which, false);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, which, value);
        read();
    }

    std::unique_ptr<terminal::TerminalGamepads> pads_;
    SDL_Joystick* joystick_ = nullptr;
    int device_ = -1;
    bool text_ = true;
    Seen seen_;
    Clock::duration before_plug_{};
};

uint16_t code(machine::Key key) { return machine::stroke_of(key, 0).code; }

TEST_F(TerminalGamepadsTest, TextModesTakeArrowsEnterAndEscAndStartDoesNothing) {
    struct Case {
        SDL_GameControllerButton button;
        std::vector<uint16_t> keys;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {code(machine::Key::Up)}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {code(machine::Key::Down)}},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {code(machine::Key::Left)}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {code(machine::Key::Right)}},
        {SDL_CONTROLLER_BUTTON_A, {code(machine::Key::Enter)}},
        {SDL_CONTROLLER_BUTTON_B, {code(machine::Key::Esc)}},
        {SDL_CONTROLLER_BUTTON_BACK, {code(machine::Key::Esc)}},
        {SDL_CONTROLLER_BUTTON_START, {}},  // the terminal has no pause
    };
    for (const Case& c : cases) {
        seen_ = {};
        tap(c.button);
        EXPECT_EQ(seen_.keys, c.keys) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_TRUE(seen_.pointers.empty());
    }
    // The left stick is arrows too, once it is tilted well past the centre.
    seen_ = {};
    axis(SDL_CONTROLLER_AXIS_LEFTY, 10000);
    EXPECT_TRUE(seen_.keys.empty());
    axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_EQ(seen_.keys, std::vector<uint16_t>{code(machine::Key::Down)});
}

TEST_F(TerminalGamepadsTest, GraphicsModesTakeThePointerAndButtons) {
    text_ = false;
    pads_->pointer_seen({1000, 2000});  // where the mouse left it
    button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_EQ(seen_.pointers.size(), 1u);
    EXPECT_EQ(seen_.pointers[0].x_fraction, 1000);
    EXPECT_EQ(seen_.pointers[0].y_fraction, 2000);
    button(SDL_CONTROLLER_BUTTON_A, false);
    tap(SDL_CONTROLLER_BUTTON_B);
    const std::vector<std::pair<uint8_t, bool>> clicks{{1, true}, {1, false}, {2, true}, {2, false}};
    EXPECT_EQ(seen_.buttons, clicks);
    EXPECT_TRUE(seen_.keys.empty());

    // Either stick moves it right, from where it was, and no arrow comes of it.
    seen_ = {};
    axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    for (int step = 0; step < 5; ++step) read();
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    ASSERT_FALSE(seen_.pointers.empty());
    EXPECT_GT(seen_.pointers.back().x_fraction, 1000);
    EXPECT_EQ(seen_.pointers.back().y_fraction, 2000);
    EXPECT_TRUE(seen_.keys.empty());
}

TEST_F(TerminalGamepadsTest, ReadsASecondApartWithNoneATickWithOneFasterWhileAStickIsOffCentre) {
    EXPECT_GT(before_plug_, 900ms);
    EXPECT_LE(before_plug_, 1s);
    const auto tick = wait();
    EXPECT_GT(tick, 40ms);
    EXPECT_LE(tick, 55ms);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 20000);
    EXPECT_LE(wait(), 33ms);
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 0);
    read();
    EXPECT_GT(wait(), 40ms);
    // Unplugged: back to a second.
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    device_ = -1;
    read();
    EXPECT_GT(wait(), 900ms);
}
#endif

}  // namespace
