// gamepad.cpp: game controllers turned into the PC's keys, pointer and buttons.
#include "hosts/kit/gamepad.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace hosts {
namespace {

using namespace std::chrono_literals;

// The PC's tick: how often a controller at rest is asked for its state.
constexpr auto tick = std::chrono::duration_cast<std::chrono::steady_clock::duration>(1s / 18.2065);
// Asked this often while none is plugged in, to hear one arrive.
constexpr auto hot_plug_wait = 1s;
// A held arrow repeats as the BIOS keyboard's does by default.
constexpr auto repeat_delay = 500ms;
constexpr auto repeat_period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(1s / 10.9);

// A stick's travel (of 32767) that counts as centred, and that makes an arrow.
constexpr int dead_zone = 8000;
constexpr int arrow_travel = 16000;
// At full tilt the pointer crosses the picture in this long.
constexpr double crossing_seconds = 1.0;

constexpr uint8_t left_button = 0x01, right_button = 0x02;

}  // namespace

machine::PointerAt stick_step(machine::PointerAt from, int x, int y, double seconds, double carry[2]) {
    const auto speed = [](int value) {
        const int travel = std::abs(value);
        if (travel <= dead_zone) return 0.0;
        // Slow near the centre for aiming, quick at the edge: the square of the tilt.
        const double tilt = double(travel - dead_zone) / double(32767 - dead_zone);
        return (value < 0 ? -1 : 1) * std::min(tilt, 1.0) * std::min(tilt, 1.0) * 65536.0 / crossing_seconds;
    };
    const auto step = [&](uint16_t at, int value, double& left_over) {
        const double moved = speed(value) * seconds + left_over;
        const double whole = std::trunc(moved);
        left_over = moved - whole;
        const double to = std::clamp(double(at) + whole, 0.0, 65535.0);
        if (to <= 0.0 || to >= 65535.0) left_over = 0;
        return uint16_t(to);
    };
    return {step(from.x_fraction, x, carry[0]), step(from.y_fraction, y, carry[1])};
}

Gamepads::Gamepads(Actions actions, Clock::duration refresh_period)
    : actions_(std::move(actions)), refresh_period_(refresh_period) {}

Gamepads::~Gamepads() {
    for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::start() {
    if (started_) return;
    // SDL would otherwise ask the controllers every millisecond from its event wait:
    // this host asks them on its own schedule instead.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::cerr << "tangloo: no game controllers (" << SDL_GetError() << ")\n";
        return;
    }
    started_ = true;  // the controllers plugged in already arrive as events
    schedule(Clock::now());
}

bool Gamepads::handle(const SDL_Event& event) {
    const auto now = Clock::now();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: opened(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closed(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(SDL_GameControllerButton(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN, now);
            break;
        case SDL_CONTROLLERAXISMOTION: axis(SDL_GameControllerAxis(event.caxis.axis), event.caxis.value, now); break;
        default: return false;
    }
    schedule(now);
    return true;
}

void Gamepads::take_queued_events() {
    if (!started_) return;
    // The joysticks' events and the controllers' made of them; nothing else is taken.
    SDL_Event events[16];
    int got = 0;
    while ((got = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1)) > 0)
        for (int i = 0; i < got; ++i) handle(events[i]);
}

void Gamepads::opened(int device_index) {
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!open_.emplace(id, controller).second) SDL_GameControllerClose(controller);  // open already
}

void Gamepads::closed(SDL_JoystickID id) {
    const auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    // Whatever it held is let go.
    if (held_) release(*held_);
    stick_arrow_.reset();
    left_x_ = left_y_ = right_x_ = right_y_ = 0;
    actions_.button(left_button, false);
    actions_.button(right_button, false);
}

void Gamepads::button(SDL_GameControllerButton which, bool down, Clock::time_point now) {
    if (which == SDL_CONTROLLER_BUTTON_START) {
        if (down && actions_.pause) actions_.pause();
        return;
    }
    const bool text = actions_.showing_text();
    if (down && paused()) return;  // a paused game takes nothing but its resume
    switch (which) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: down ? press(machine::Key::Up, now) : release(machine::Key::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: down ? press(machine::Key::Down, now) : release(machine::Key::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: down ? press(machine::Key::Left, now) : release(machine::Key::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: down ? press(machine::Key::Right, now) : release(machine::Key::Right); break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_B: {
            // Keys in text modes, the mouse's buttons over a picture.
            const bool a = which == SDL_CONTROLLER_BUTTON_A;
            if (!down) {
                actions_.button(a ? left_button : right_button, false);
            } else if (text) {
                actions_.key(machine::stroke_of(a ? machine::Key::Enter : machine::Key::Esc, 0));
            } else {
                actions_.pointer(pointer_);
                actions_.button(a ? left_button : right_button, true);
            }
            break;
        }
        case SDL_CONTROLLER_BUTTON_BACK:
            if (down) actions_.key(machine::stroke_of(machine::Key::Esc, 0));
            break;
        default: break;
    }
}

void Gamepads::axis(SDL_GameControllerAxis which, int value, Clock::time_point now) {
    switch (which) {
        case SDL_CONTROLLER_AXIS_LEFTX: left_x_ = value; break;
        case SDL_CONTROLLER_AXIS_LEFTY: left_y_ = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTX: right_x_ = value; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: right_y_ = value; break;
        default: return;
    }
    if (which == SDL_CONTROLLER_AXIS_RIGHTX || which == SDL_CONTROLLER_AXIS_RIGHTY || !actions_.showing_text()) {
        if (!moved_at_) moved_at_ = now;  // the pointer moves from the next refresh on
        return;
    }
    // The left stick in a text mode: the arrow of its larger tilt, let go near the centre.
    std::optional<machine::Key> arrow;
    const int travel = std::max(std::abs(left_x_), std::abs(left_y_));
    const int needed = stick_arrow_ ? dead_zone : arrow_travel;
    if (travel > needed) {
        if (std::abs(left_x_) >= std::abs(left_y_)) arrow = left_x_ < 0 ? machine::Key::Left : machine::Key::Right;
        else arrow = left_y_ < 0 ? machine::Key::Up : machine::Key::Down;
    }
    if (arrow == stick_arrow_) return;
    if (stick_arrow_) release(*stick_arrow_);
    stick_arrow_ = arrow;
    if (arrow && !paused()) press(*arrow, now);
}

void Gamepads::press(machine::Key key, Clock::time_point now) {
    actions_.key(machine::stroke_of(key, 0));
    held_ = key;
    repeat_at_ = now + repeat_delay;
}

void Gamepads::release(machine::Key key) {
    if (held_ == key) held_.reset();
}

bool Gamepads::stick_off_centre() const {
    const bool left = !actions_.showing_text() && (std::abs(left_x_) > dead_zone || std::abs(left_y_) > dead_zone);
    return left || std::abs(right_x_) > dead_zone || std::abs(right_y_) > dead_zone;
}

void Gamepads::move_pointer(Clock::time_point now) {
    if (!stick_off_centre()) {
        moved_at_.reset();
        carry_[0] = carry_[1] = 0;
        return;
    }
    const double seconds = std::chrono::duration<double>(now - moved_at_.value_or(now)).count();
    moved_at_ = now;
    if (paused() || seconds <= 0) return;
    // Both sticks steer in graphics modes; in text modes the left one gives arrows.
    const bool left = !actions_.showing_text();
    const int x = std::clamp(right_x_ + (left ? left_x_ : 0), -32768, 32767);
    const int y = std::clamp(right_y_ + (left ? left_y_ : 0), -32768, 32767);
    const machine::PointerAt to = stick_step(pointer_, x, y, std::min(seconds, 0.1), carry_);
    if (to.x_fraction == pointer_.x_fraction && to.y_fraction == pointer_.y_fraction) return;
    pointer_ = to;
    actions_.pointer(to);
}

void Gamepads::on_deadlines(Clock::time_point now) {
    if (!next_poll_ || now < *next_poll_) return;
    SDL_GameControllerUpdate();  // what changed comes as events
    if (held_ && now >= repeat_at_ && !paused()) {
        actions_.key(machine::stroke_of(*held_, 0));
        repeat_at_ = std::max(repeat_at_ + repeat_period, now);
    }
    move_pointer(now);
    schedule(now);
}

void Gamepads::schedule(Clock::time_point now) {
    if (!started_) return;
    Clock::duration wait = hot_plug_wait;
    if (held_ || stick_off_centre()) wait = refresh_period_;
    else if (!open_.empty()) wait = tick;
    next_poll_ = now + wait;
}

}  // namespace hosts
