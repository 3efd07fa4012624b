// event_loop.cpp: the window thread's events, deadlines and picture.
#include "hosts/window/event_loop.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "hosts/window/wake_events.h"

namespace window {

EventLoop::EventLoop(WindowView& view, WindowHost& host, hosts::AudioOutput& audio, Uint32 wake_event, bool mouse,
                     PhotoDrops& drops)
    : view_(view), host_(host), audio_(audio), wake_event_(wake_event), mouse_(mouse), drops_(drops), keyboard_(host),
      captures_(host),
      gamepads_(
          Gamepads::Actions{
              [this](const machine::KeyStroke& stroke) { host_.push_input(stroke); },
              [this](uint8_t bit, bool down) {
                  pad_buttons_ = down ? uint8_t(pad_buttons_ | bit) : uint8_t(pad_buttons_ & ~bit);
                  push_buttons();
              },
              [this](const machine::PointerAt& at) { host_.push_input(at); },
              [this] { return host_.showing_text(); },
              [this] { perform(Hotkey::pause); },
              [this] { return host_.paused(); },
          },
          std::chrono::duration_cast<Clock::duration>(view.refresh_period())),
      refresh_period_(std::chrono::duration_cast<Clock::duration>(view.refresh_period())),
      show_by_(Clock::now() + first_picture_wait) {}

void EventLoop::run(const std::atomic<bool>& program_done) {
    // The program's first picture is a few milliseconds away: taken as soon as it is
    // there, the window shows with it.
    if (host_.wait_for_update(*show_by_)) show_update();
    else show_window();
    while (!ended_) {
        SDL_Event event;
        int got = 0;
        if (const auto deadline = next_deadline()) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            got = SDL_WaitEventTimeout(&event, int(std::max<long long>(wait, 0)));
        } else {
            got = SDL_WaitEvent(&event);
        }
        if (got) {
            keyboard_.before(event);
            handle(event);
        }
        on_deadlines(Clock::now());
        if (program_done) ended_ = true;
    }
    captures_.finish_recording();  // a recording still running is kept
}

std::optional<EventLoop::Clock::time_point> EventLoop::next_deadline() const {
    std::optional<Clock::time_point> earliest;
    auto consider = [&earliest](const std::optional<Clock::time_point>& t) {
        if (t && (!earliest || *t < *earliest)) earliest = t;
    };
    consider(keyboard_.next_deadline());
    consider(show_by_);
    if (update_waiting_) consider(next_show_);
    consider(pointer_held_until_);
    consider(close_.next());
    consider(gamepads_.next_deadline());
    return earliest;
}

void EventLoop::on_deadlines(Clock::time_point now) {
    keyboard_.on_deadlines(now);
    gamepads_.on_deadlines(now);
    if (update_waiting_ && now >= next_show_) show_update();
    if (show_by_ && now >= *show_by_) show_window();
    if (pointer_held_until_ && now >= *pointer_held_until_) {
        pointer_held_until_.reset();
        const machine::PointerOverlay none;
        view_.update(frame_, {}, &none);
    }
    switch (close_.due(now)) {
        case hosts::CloseDeadlines::Due::nothing: break;
        case hosts::CloseDeadlines::Due::stop_program: host_.stop_program(); break;
        case hosts::CloseDeadlines::Due::end_process:
            // The program is stuck outside every wait: nothing more can be saved.
            std::cerr << "tangloo: the program did not end after the window closed\n";
            std::_Exit(1);
    }
}

void EventLoop::handle(const SDL_Event& event) {
    if (event.type == wake_event_) {
        switch (Wake(event.user.code)) {
            case Wake::frame_ready: frame_ready(); break;
            case Wake::program_ending: take_window_away(); break;
            case Wake::program_ended: ended_ = true; break;
            case Wake::audio_needed: audio_.start(); break;
            case Wake::audio_quiet: audio_.stop_if_quiet(); break;
        }
        return;
    }
    if (gamepads_.handle(event)) return;
    switch (event.type) {
        case SDL_QUIT: window_closed(); break;
        case SDL_KEYDOWN:
            if (const auto hotkey = keyboard_.key_down(event.key)) perform(*hotkey);
            break;
        case SDL_KEYUP: keyboard_.key_up(event.key); break;
        case SDL_TEXTINPUT: keyboard_.text_input(event.text); break;
        case SDL_MOUSEMOTION: pointer_moved(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            uint8_t bit = 0;
            if (event.button.button == SDL_BUTTON_LEFT) bit = 0x01;
            else if (event.button.button == SDL_BUTTON_RIGHT) bit = 0x02;
            else if (event.button.button == SDL_BUTTON_MIDDLE) bit = 0x04;
            if (bit == 0 || host_.paused()) break;
            pointer_moved(event.button.x, event.button.y);
            buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? uint8_t(buttons_ | bit) : uint8_t(buttons_ & ~bit);
            push_buttons();
            break;
        }
        case SDL_DROPFILE:
            // A photo dropped on the window becomes a picture in PICTURES.
            drops_.dropped(event.drop.file);
            SDL_free(event.drop.file);
            break;
        case SDL_WINDOWEVENT:
            // SDL says quit only when its last window closes; the window's own close
            // counts when SDL has another window (one that only carries wake-ups).
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) window_closed();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED)
                view_.moved();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) view_.redraw();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) view_.expose();
            else if (event.window.event == SDL_WINDOWEVENT_LEAVE && !cursor_shown_) {
                SDL_ShowCursor(SDL_ENABLE);
                cursor_shown_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keyboard_.focus_lost();
                buttons_ = 0;
                push_buttons();
                away(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                away(false);
            }
            break;
        default: break;
    }
}

void EventLoop::window_closed() {
    if (close_.asked()) return;
    // The player is done with the window: it goes now, and the program's way out
    // (saving the scores) runs without waiting on the clock.
    take_window_away();
    host_.let_time_run_free();
    host_.push_input(machine::CloseRequest{});
    close_.ask(Clock::now());
}

void EventLoop::perform(Hotkey hotkey) {
    switch (hotkey) {
        case Hotkey::fullscreen: view_.toggle_fullscreen(); break;
        case Hotkey::pause:
            host_.set_paused(!host_.paused());
            audio_.set_paused(host_.paused());
            show_state();
            break;
        case Hotkey::mute:
            audio_.set_muted(!audio_.muted());
            show_state();
            break;
        case Hotkey::screenshot:
            if (update_waiting_ || frame_.width == 0) show_update();  // the newest picture
            captures_.take_screenshot(frame_);
            break;
        case Hotkey::recording:
            captures_.toggle_recording();
            show_state();
            break;
    }
}

// While another window has the keyboard the game may pause or fall silent, as set.
void EventLoop::away(bool away) {
    if (mute_when_away_) audio_.set_muted_while_away(away);
    if (!pause_when_away_) return;
    if (away && !host_.paused()) {
        host_.set_paused(true);
        paused_while_away_ = true;
    } else if (!away && paused_while_away_) {
        host_.set_paused(false);
        paused_while_away_ = false;
    }
    audio_.set_paused(host_.paused());
    show_state();
}

// The title bar says what the host is doing to the game.
void EventLoop::show_state() {
    std::string state;
    const auto add = [&state](const char* what) { state += (state.empty() ? "" : ", ") + std::string(what); };
    if (host_.paused()) add("paused (F11 resumes)");
    if (audio_.muted()) add("muted");
    if (captures_.recording()) add("recording sound");
    view_.set_title(state);
    // A paused picture is shown at half its brightness, so that it says so in
    // fullscreen too, where there is no title bar.
    if (host_.paused() != shown_paused_ && frame_.width > 0 && !window_gone_) {
        shown_paused_ = host_.paused();
        machine::Frame shown = frame_;
        if (shown_paused_)
            for (uint32_t& pixel : shown.pixels) pixel = (pixel >> 1) & 0x7F7F7F;
        view_.update(shown, {{0, shown.height}}, nullptr);
    }
}

void EventLoop::pointer_moved(int x, int y) {
    bool inside = false;
    const machine::PointerAt at = view_.pointer_at(x, y, inside);
    if (mouse_) {
        // The emulated pointer stands in for the host's over the picture.
        if (inside == cursor_shown_) {
            SDL_ShowCursor(inside ? SDL_DISABLE : SDL_ENABLE);
            cursor_shown_ = !inside;
        }
    }
    host_.push_input(at);
    gamepads_.pointer_seen(at);
}

// The mouse's buttons and a gamepad's together, as one mouse.
void EventLoop::push_buttons() {
    const uint8_t now = buttons_ | pad_buttons_;
    if (now == sent_buttons_) return;
    sent_buttons_ = now;
    host_.push_input(machine::Buttons{now});
}

void EventLoop::take_window_away() {
    if (window_gone_) return;
    window_gone_ = true;
    show_by_.reset();
    view_.keep_placement();
    update_waiting_ = false;
    pointer_held_until_.reset();
    view_.hide();
}

// A change after a quiet spell goes out at once; changes that follow it quickly wait
// for the next refresh, so the window is never drawn more often than it is shown.
void EventLoop::frame_ready() {
    if (window_gone_) return;
    update_waiting_ = true;
    if (Clock::now() >= next_show_) show_update();
}

void EventLoop::show_update() {
    update_waiting_ = false;
    if (!host_.take_update(frame_, update_) || window_gone_) return;
    next_show_ = Clock::now() + refresh_period_;
    if (update_.pointer_changed) pointer_held_until_ = update_.pointer_held_until;
    view_.update(frame_, update_.rows, update_.pointer_changed ? &update_.pointer : nullptr);
    if (show_by_) show_window();
    if (!audio_probed_) {
        look_for_sound_card();
        gamepads_.start();  // after the first picture too
    }
}

// The window is mapped with its first picture in it.
void EventLoop::show_window() {
    show_by_.reset();
    if (!window_gone_) view_.show();
}

// Once the first picture is up, not before: a sound driver can take tens of
// milliseconds to answer. The program plays nothing that early.
void EventLoop::look_for_sound_card() {
    audio_probed_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio_.probe()) {
        std::cerr << "tangloo: no sound device (" << SDL_GetError() << "); running silently\n";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // and no driver thread looking for one
    }
}

}  // namespace window
