// window_gamepad_test_posix.cpp: a game controller plugged in while the window runs
// (SDL's virtual one, in this process) takes the player through the main menu into a
// game's menu and back, and Start pauses; every picture the window shows on the way
// is the headless host's for the same keys. The window host runs in this process
// under an X server of the test's own (Xvfb). Skipped where Xvfb, xwd, xdotool,
// ImageMagick or netpbm is not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

#ifdef TANGLOO_WINDOW_SDL
#include <SDL.h>

#include "hosts/kit/options.h"
#include "hosts/kit/session.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/run_window.h"
#include "shell/program_entry.h"
#endif
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

#ifdef TANGLOO_WINDOW_SDL

// The stick's step: nothing near the centre, about the picture's width a second at
// full tilt, clamped to the edges, and slow movements kept up over many steps.
TEST(Gamepad, TheStickMovesThePointerByItsTilt) {
    double carry[2] = {0, 0};
    const machine::PointerAt middle{32768, 32768};
    EXPECT_EQ(window::stick_step(middle, 7000, -7000, 0.1, carry).x_fraction, 32768);
    const machine::PointerAt right = window::stick_step(middle, 32767, 0, 0.25, carry);
    EXPECT_NEAR(right.x_fraction, 32768 + 65536 / 4, 50);
    EXPECT_EQ(right.y_fraction, 32768);
    EXPECT_EQ(window::stick_step(middle, -32768, 32767, 2.0, carry).x_fraction, 0);
    EXPECT_EQ(window::stick_step(middle, -32768, 32767, 2.0, carry).y_fraction, 65535);
    // A small tilt moves less than a fraction a step, and still gets there.
    machine::PointerAt at = middle;
    double slow[2] = {0, 0};
    for (int step = 0; step < 60; ++step) at = window::stick_step(at, 9000, 0, 1.0 / 60, slow);
    EXPECT_GT(at.x_fraction, 32768);
    EXPECT_LT(at.x_fraction, 32768 + 200);
}

#if SDL_VERSION_ATLEAST(2, 24, 0)
// Sets a control of the virtual controller and waits until the window has read it
// (the state the window read is the joystick's own), up to 10 s.
void set_and_wait(const std::function<void()>& set, const std::function<bool()>& read) {
    set();
    for (auto give_up = std::chrono::steady_clock::now() + 10s; !read() && std::chrono::steady_clock::now() < give_up;)
        std::this_thread::sleep_for(5ms);
}

// Presses a button until the window has seen it, then lets it go the same way.
void tap(SDL_Joystick* pad, SDL_GameControllerButton button) {
    for (const Uint8 state : {Uint8(1), Uint8(0)})
        set_and_wait(
            [&] { SDL_JoystickSetVirtualButton(pad, button, state); },
            [&] { return SDL_JoystickGetButton(pad, button) == state; });
}

// Pushes the left stick to `value` on its vertical axis, and back, the same way.
void push_left_stick(SDL_Joystick* pad, Sint16 value) {
    for (const Sint16 to : {value, Sint16(0)})
        set_and_wait(
            [&] { SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, to); },
            [&] { return SDL_JoystickGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) == to; });
}

#endif

TEST(Gamepad, AControllerPluggedInPlaysThroughTheMenus) {
#if !SDL_VERSION_ATLEAST(2, 24, 0)
    GTEST_SKIP() << "SDL's virtual controllers came with SDL 2.24";
#else
    const auto xdotool = test_support::on_path("xdotool");
    if (!test_support::has_picture_tools() || !xdotool)
        GTEST_SKIP() << "needs Xvfb, xdotool, xwd, ImageMagick and netpbm (scripts/install-deps.sh --tests)";
    const test_support::ScratchDirectory scratch("window_gamepad");
    const auto shots = test_support::headless_shots(
        scratch.path(),
        "wait 60\nidle\nshot menu.png\nkey Down\nidle\nshot jigsaw_item.png\nkey Enter\nwait 60\nidle\nshot "
        "jigsaw.png\nkey Esc\nwait 60\nidle\nshot back.png\nkey Down\nidle\nshot huecrack_item.png\n",
        {"menu.png", "jigsaw_item.png", "jigsaw.png", "back.png", "huecrack_item.png"});
    for (const auto& shot : shots) ASSERT_EQ(shot.width, 640);

    const test_support::VirtualDisplay display(*test_support::on_path("Xvfb"), scratch.path() / "xvfb.log",
                                               "1280x1024x24");
    ASSERT_FALSE(display.name().empty());
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_STATE_HOME", (scratch.path() / "state").c_str(), 1);
    // No window manager gives the window the keyboard: the controller counts without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    std::vector<std::string> arguments{"tangloo", "--dir",    game.string(), "--settings", "none", "--no-mouse",
                                       "--aspect", "square", "--scale",     "2"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    hosts::Options options;
    ASSERT_FALSE(hosts::parse_options(int(argv.size()), argv.data(), options));
    std::optional<int> status;
    std::string why_not;
    std::thread host([&] {
#ifdef __SANITIZE_ADDRESS__
        // What SDL, X and D-Bus keep on the window's thread is theirs, as in the window
        // tests' own processes (DesktopEnvironment); the program's thread stays checked.
        __lsan_disable();
#endif
        hosts::Session session(options, shell::program_main);
        status = window::run_window(session, why_not);
    });
    const auto shown = [&](size_t shot) {
        return test_support::grab_until_shown(display.name(), scratch.path(), shots[shot], 1280, 960).differing;
    };
    EXPECT_EQ(shown(0), 0) << "the main menu";

    // Plugged in now: the window hears it arrive.
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = "test pad";
    int device = -1;
    for (auto give_up = std::chrono::steady_clock::now() + 10s; device < 0 && std::chrono::steady_clock::now() < give_up;) {
        device = SDL_JoystickAttachVirtualEx(&description);
        if (device < 0) std::this_thread::sleep_for(50ms);
    }
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    // The left stick down is the Down arrow; A is Enter, B is Esc, the D-pad the arrows.
    push_left_stick(pad, 32767);
    EXPECT_EQ(shown(1), 0) << "the stick down";
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(shown(2), 0) << "A: into the Jigsaw's menu";
    tap(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(shown(3), 0) << "B: back to the main menu";
    tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(shown(4), 0) << "the D-pad down";

    // Start is the window's pause, and resumes it.
    const auto title_with = [&](const std::string& part) {
        std::string title;
        for (auto give_up = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < give_up;) {
            title = test_support::run_xdotool(*xdotool, scratch.path(), {"search", "--name", "Tangloo", "getwindowname"})
                        .output;
            if (title.find(part) != std::string::npos) break;
            std::this_thread::sleep_for(50ms);
        }
        return title;
    };
    tap(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_NE(title_with("paused").find("paused"), std::string::npos);
    tap(pad, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(title_with("Tangloo\n"), "Tangloo\n");

    // Unplugged, and the window closed: the program ends as after its own quit.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    host.join();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("XDG_STATE_HOME");
    unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
    ASSERT_TRUE(status) << why_not;
    EXPECT_EQ(*status, 0);
#endif
}

#endif

}  // namespace
