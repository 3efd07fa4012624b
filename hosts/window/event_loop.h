// event_loop.h: the window thread's loop: it sleeps in SDL's event wait and turns the
// player's keys, mouse and window into machine input, and the program's frames into
// the window's picture, at most once a display refresh.
#pragma once

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <optional>

#include "hosts/kit/audio_output.h"
#include "hosts/kit/close_deadlines.h"
#include "hosts/window/captures.h"
#include "hosts/window/gamepad.h"
#include "hosts/window/keyboard_input.h"
#include "hosts/window/photo_drops.h"
#include "hosts/window/window_host.h"
#include "hosts/window/window_view.h"

namespace window {

// The window waits this long for the program's first picture before it shows without.
constexpr auto first_picture_wait = std::chrono::milliseconds(100);

class EventLoop {
public:
    using Clock = std::chrono::steady_clock;
    EventLoop(WindowView& view, WindowHost& host, hosts::AudioOutput& audio, Uint32 wake_event, bool mouse, PhotoDrops& drops);

    void when_away(bool pause, bool mute) {
        pause_when_away_ = pause;
        mute_when_away_ = mute;
    }
    // The title bar says what the host is doing to the game.
    void show_state();
    // Runs until the program thread reports its end.
    void run(const std::atomic<bool>& program_done);
    // Whether the program had to be stopped because it did not end after the close.
    bool forced_stop() const { return close_.forced(); }

private:
    void handle(const SDL_Event& event);
    void perform(Hotkey hotkey);
    void away(bool away);
    void pointer_moved(int x, int y);
    void push_buttons();
    void frame_ready();
    void show_update();
    void show_window();
    void look_for_sound_card();
    void take_window_away();
    // The player closed the window: the program is asked to end.
    void window_closed();
    void on_deadlines(Clock::time_point now);
    std::optional<Clock::time_point> next_deadline() const;

    WindowView& view_;
    WindowHost& host_;
    hosts::AudioOutput& audio_;
    Uint32 wake_event_;
    bool mouse_;
    PhotoDrops& drops_;
    KeyboardInput keyboard_;
    Captures captures_;
    Gamepads gamepads_;
    bool ended_ = false;
    bool window_gone_ = false;

    uint8_t buttons_ = 0;      // the mouse's
    uint8_t pad_buttons_ = 0;  // a gamepad's
    uint8_t sent_buttons_ = 0;
    bool cursor_shown_ = true;

    // The window's copy of the picture, brought up to date at most once a refresh:
    // what arrives in between waits and goes out together.
    machine::Frame frame_;
    FrameUpdate update_;
    Clock::duration refresh_period_;
    Clock::time_point next_show_{};
    bool update_waiting_ = false;
    std::optional<Clock::time_point> pointer_held_until_;
    std::optional<Clock::time_point> show_by_;  // while the window is hidden
    bool audio_probed_ = false;

    hosts::CloseDeadlines close_;
    bool pause_when_away_ = false;
    bool mute_when_away_ = false;
    bool paused_while_away_ = false;  // the pause is the lost focus's, not the player's
    bool shown_paused_ = false;       // the window shows the dimmed picture
};

}  // namespace window
