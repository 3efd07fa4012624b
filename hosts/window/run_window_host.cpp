// run_window_host.cpp: the window host's two threads: the program runs on its own
// thread against WindowHost; this thread sleeps in SDL's event wait and turns the
// player's keys, mouse and window into machine input, frames into pictures.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "hosts/capture_files.h"
#include "hosts/platform/player_folders.h"
#include "hosts/headless/image_files.h"
#include "hosts/window/audio_output.h"
#include "hosts/window/compose_cache.h"
#include "hosts/window/hotkeys.h"
#include "hosts/window/key_translation.h"
#include "hosts/window/machine_host.h"
#include "hosts/window/photo_drops.h"
#include "hosts/window/video_driver.h"
#include "hosts/window/window_host.h"
#include "hosts/unsaved_report.h"
#include "hosts/window/window_view.h"
#include "machine/keymap.h"

namespace window {
namespace {

using Clock = std::chrono::steady_clock;

// A closed window gives the program this long to finish its own quit, then stops it.
constexpr auto close_grace = std::chrono::seconds(5);
constexpr auto stop_grace = std::chrono::seconds(1);
// How long a key that types a character waits for the host's text of it.
constexpr auto text_wait = std::chrono::milliseconds(20);
// A text arriving this soon after its key was sent without it is dropped.
constexpr auto late_text_wait = std::chrono::milliseconds(500);
// The window waits this long for the program's first picture before it shows without.
constexpr auto first_picture_wait = std::chrono::milliseconds(100);
// Sound recordings: as the headless host's.
constexpr uint32_t recording_rate = 44100;

// The directory for captures of `kind`, made if need be; nothing (and a word on
// standard error) when there is none to be had.
std::optional<std::filesystem::path> ready_directory(hosts::CaptureKind kind, const char* what) {
    const auto directory = hosts::capture_directory(kind);
    std::error_code ec;
    if (directory) std::filesystem::create_directories(*directory, ec);
    if (directory && !ec) return directory;
    std::cerr << "tangloo: no " << what << ": "
              << (directory ? "cannot make " + directory->string()
                            : hosts::platform::player_folder_missing(
                                  kind == hosts::CaptureKind::screenshot ? hosts::platform::PlayerFolder::screenshots
                                                                         : hosts::platform::PlayerFolder::recordings))
              << "\n";
    return std::nullopt;
}

enum class Wake : Sint32 { frame_ready, program_ending, program_ended, audio_needed, audio_quiet };

class EventLoop {
public:
    EventLoop(WindowView& view, WindowHost& host, AudioOutput& audio, Uint32 wake_event, bool mouse, PhotoDrops& drops)
        : view_(view), host_(host), audio_(audio), wake_event_(wake_event), mouse_(mouse), drops_(drops),
          refresh_period_(std::chrono::duration_cast<Clock::duration>(view.refresh_period())),
          show_by_(Clock::now() + first_picture_wait) {}

    void when_away(bool pause, bool mute) {
        pause_when_away_ = pause;
        mute_when_away_ = mute;
    }
    // The title bar says what the host is doing to the game.
    void show_state();
    // Runs until the program thread reports its end.
    void run(const std::atomic<bool>& program_done);

private:
    void handle(const SDL_Event& event);
    void key_down(const SDL_KeyboardEvent& key);
    void perform(Hotkey hotkey);
    void away(bool away);
    void take_screenshot();
    void toggle_recording();
    void finish_recording();
    void text_input(const SDL_TextInputEvent& text);
    void send_pending_key();
    void update_shift_flags(Uint16 modifiers);
    void pointer_moved(int x, int y);
    void frame_ready();
    void show_update();
    void show_window();
    void look_for_sound_card();
    void take_window_away();
    void on_deadlines(Clock::time_point now);
    std::optional<Clock::time_point> next_deadline() const;

    WindowView& view_;
    WindowHost& host_;
    AudioOutput& audio_;
    Uint32 wake_event_;
    bool mouse_;
    PhotoDrops& drops_;
    bool ended_ = false;
    bool window_gone_ = false;

    std::optional<machine::KeyStroke> pending_key_;       // sent as it is when no text comes
    std::optional<machine::KeyStroke> pending_text_key_;  // takes the text's character
    Clock::time_point pending_key_until_{};
    std::optional<Clock::time_point> late_text_until_;  // a text now belongs to a key sent already
    uint8_t shift_flags_ = 0;
    uint8_t buttons_ = 0;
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

    std::optional<Clock::time_point> close_by_;
    std::optional<Clock::time_point> stop_by_;
    std::string recording_file_;
    bool pause_when_away_ = false;
    bool mute_when_away_ = false;
    bool paused_while_away_ = false;  // the pause is the lost focus's, not the player's
    bool shown_paused_ = false;       // the window shows the dimmed picture
};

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
            // Another key or click means no text is coming for the waiting key; other
            // events (a frame, the pointer moving) may come between a key and its text.
            const bool next_input = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                                    event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
            if (pending_key_ && next_input) send_pending_key();
            handle(event);
        }
        on_deadlines(Clock::now());
        if (program_done) ended_ = true;
    }
    finish_recording();  // a recording still running is kept
}

std::optional<Clock::time_point> EventLoop::next_deadline() const {
    std::optional<Clock::time_point> earliest;
    auto consider = [&earliest](Clock::time_point t) {
        if (!earliest || t < *earliest) earliest = t;
    };
    if (pending_key_) consider(pending_key_until_);
    if (show_by_) consider(*show_by_);
    if (update_waiting_) consider(next_show_);
    if (pointer_held_until_) consider(*pointer_held_until_);
    if (close_by_) consider(*close_by_);
    if (stop_by_) consider(*stop_by_);
    return earliest;
}

void EventLoop::on_deadlines(Clock::time_point now) {
    if (pending_key_ && now >= pending_key_until_) {
        send_pending_key();
        late_text_until_ = now + late_text_wait;
    }
    if (update_waiting_ && now >= next_show_) show_update();
    if (show_by_ && now >= *show_by_) show_window();
    if (pointer_held_until_ && now >= *pointer_held_until_) {
        pointer_held_until_.reset();
        const machine::PointerOverlay none;
        view_.update(frame_, {}, &none);
    }
    if (close_by_ && now >= *close_by_) {
        close_by_.reset();
        host_.stop_program();
        stop_by_ = now + stop_grace;
    }
    if (stop_by_ && now >= *stop_by_) {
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
    switch (event.type) {
        case SDL_QUIT:
            if (!close_by_ && !stop_by_) {
                // The player is done with the window: it goes now, and the program's
                // way out (saving the scores) runs without waiting on the clock.
                take_window_away();
                host_.let_time_run_free();
                host_.push_input(machine::CloseRequest{});
                close_by_ = Clock::now() + close_grace;
            }
            break;
        case SDL_KEYDOWN: key_down(event.key); break;
        case SDL_KEYUP: update_shift_flags(event.key.keysym.mod); break;
        case SDL_TEXTINPUT: text_input(event.text); break;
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
            host_.push_input(machine::Buttons{buttons_});
            break;
        }
        case SDL_DROPFILE:
            // A photo dropped on the window becomes a picture in PICTURES.
            drops_.dropped(event.drop.file);
            SDL_free(event.drop.file);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) view_.redraw();
            else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) view_.expose();
            else if (event.window.event == SDL_WINDOWEVENT_LEAVE && !cursor_shown_) {
                SDL_ShowCursor(SDL_ENABLE);
                cursor_shown_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released elsewhere never come back as key-ups.
                update_shift_flags(0);
                if (buttons_ != 0) host_.push_input(machine::Buttons{buttons_ = 0});
                away(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                away(false);
            }
            break;
        default: break;
    }
}

void EventLoop::update_shift_flags(Uint16 modifiers) {
    const uint8_t flags = shift_flags_of(modifiers);
    if (flags == shift_flags_) return;
    shift_flags_ = flags;
    host_.push_input(machine::ShiftFlags{flags});
}

void EventLoop::key_down(const SDL_KeyboardEvent& key) {
    late_text_until_.reset();
    const Uint16 modifiers = key.keysym.mod;
    update_shift_flags(modifiers);
    const SDL_Scancode scancode = key.keysym.scancode;
    if (const auto hotkey = hotkey_of(scancode, modifiers)) {
        if (!key.repeat) perform(*hotkey);
        return;
    }
    if (host_.paused()) return;  // a paused game takes no keys
    if (scancode == SDL_SCANCODE_PAUSE && (modifiers & KMOD_CTRL)) {
        // Ctrl+Break, as on a PC's keyboard: the program asks whether to quit.
        if (!key.repeat) host_.push_input(machine::CtrlBreak{});
        return;
    }
    const auto stroke = stroke_of(scancode, modifiers);
    if (!stroke) return;
    // Right Alt is AltGr on many layouts: if the key then types a character it is
    // that character, not an Alt combination; without text it stays Alt.
    const auto without_alt_gr = stroke_of(scancode, Uint16(modifiers & ~(KMOD_RALT | KMOD_MODE)));
    const bool alt_gr = (modifiers & (KMOD_RALT | KMOD_MODE)) && !(modifiers & KMOD_LALT) && without_alt_gr &&
                        types_character(*without_alt_gr);
    if (types_character(*stroke) || alt_gr) {
        // The host layout may type something else on this key: wait for its text.
        pending_key_ = stroke;
        pending_text_key_ = alt_gr ? without_alt_gr : stroke;
        pending_key_until_ = Clock::now() + text_wait;
        return;
    }
    host_.push_input(*stroke);
    // An Alt or Ctrl combination went in whole; the host may still send the letter's
    // text after it, which must not arrive as a second key.
    if (modifiers & (KMOD_ALT | KMOD_CTRL)) late_text_until_ = Clock::now() + text_wait;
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
        case Hotkey::screenshot: take_screenshot(); break;
        case Hotkey::recording: toggle_recording(); break;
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
    if (!recording_file_.empty()) add("recording sound");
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

void EventLoop::take_screenshot() {
    if (update_waiting_ || frame_.width == 0) show_update();  // the newest picture
    if (frame_.width == 0) {
        std::cerr << "tangloo: no screenshot: nothing is on the screen yet\n";
        return;
    }
    const auto directory = ready_directory(hosts::CaptureKind::screenshot, "screenshot");
    if (!directory) return;
    const auto file = hosts::new_capture_file(*directory, hosts::CaptureKind::screenshot, std::time(nullptr));
    if (!headless::write_png(file.string(), frame_))
        std::cerr << "tangloo: cannot write the screenshot " << file.string() << "\n";
    else
        std::cerr << "tangloo: screenshot saved as " << file.string() << "\n";
}

void EventLoop::toggle_recording() {
    if (!recording_file_.empty()) {
        finish_recording();
        show_state();
        return;
    }
    const auto directory = ready_directory(hosts::CaptureKind::recording, "sound recording");
    if (!directory) return;
    recording_file_ = hosts::new_capture_file(*directory, hosts::CaptureKind::recording, std::time(nullptr)).string();
    host_.start_recording();
    std::cerr << "tangloo: recording sound into " << recording_file_ << " (Shift+F12 stops)\n";
    show_state();
}

void EventLoop::finish_recording() {
    if (recording_file_.empty()) return;
    const auto samples = host_.stop_recording(recording_rate);
    if (samples && headless::write_wav(recording_file_, *samples, recording_rate))
        std::cerr << "tangloo: sound recording saved as " << recording_file_ << "\n";
    else
        std::cerr << "tangloo: cannot write the sound recording " << recording_file_ << "\n";
    recording_file_.clear();
}

void EventLoop::text_input(const SDL_TextInputEvent& text) {
    if (host_.paused()) return;
    const auto character = cp437_of_text(text.text);
    if (pending_key_) {
        machine::KeyStroke stroke = *pending_key_;
        if (character) {
            stroke = *pending_text_key_;
            stroke.code = uint16_t((stroke.code & 0xFF00) | *character);
        }
        pending_key_.reset();
        host_.push_input(stroke);
        return;
    }
    if (!character) return;
    // The text of a key that was already sent without it: the key went in once.
    if (late_text_until_ && Clock::now() < *late_text_until_) {
        late_text_until_.reset();
        return;
    }
    // Text without a key of its own (a composed character): the US key that types it
    // gives the scan code when there is one.
    bool needs_shift = false;
    const machine::PcKey* key = *character < 0x80 ? machine::key_for_character(char(*character), needs_shift) : nullptr;
    const uint16_t scan = key ? uint16_t(key->plain & 0xFF00) : 0;
    host_.push_input(machine::KeyStroke{uint16_t(scan | *character), shift_flags_});
}

void EventLoop::send_pending_key() {
    if (!pending_key_) return;
    host_.push_input(*pending_key_);
    pending_key_.reset();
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
}

void EventLoop::take_window_away() {
    if (window_gone_) return;
    window_gone_ = true;
    show_by_.reset();
    view_.keep_placement();
    update_waiting_ = false;
    pointer_held_until_.reset();
    if (SDL_Window* window = SDL_GetWindowFromID(view_.window_id())) SDL_HideWindow(window);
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
    if (!audio_probed_) look_for_sound_card();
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

// Wakes the window thread with the SDL event `wake_event` names: none until SDL's
// events are up, and until then the program's wakes are left out (the window takes its
// first picture without one, and nothing else the program does that early needs it).
void push_wake(const std::atomic<Uint32>& wake_event, Wake what) {
    SDL_Event event{};
    event.type = wake_event.load();
    if (event.type == 0) return;
    event.user.code = Sint32(what);
    SDL_PushEvent(&event);
}

// The program on a thread of its own. It starts before SDL does, so that its start
// and SDL's overlap, but held: its first wait lasts, with its clock stopped, until
// the window is there to show what it drew (release()), so it sees the same time pass
// as if it had started then.
class ProgramThread {
public:
    ProgramThread(const hosts::Options& options, machine::ProgramEntry entry, WindowHost& host,
                  const std::atomic<Uint32>& wake_event)
        : host_(host), wake_event_(wake_event) {
        std::vector<std::string> arguments{"TANGLOO.EXE"};
        arguments.insert(arguments.end(), options.program_arguments.begin(), options.program_arguments.end());
        host_.set_paused(true);
        thread_ = std::thread([this, &options, entry, arguments] {
            machine::Machine pc(options.machine, host_);
            const int result = pc.run(entry, arguments);
            status_ = result < 0 ? 1 : result;
            unsaved_ = pc.dos().unsaved_files();
            done_ = true;
            push_wake(wake_event_, Wake::program_ended);
        });
    }
    // A program whose window never came is stopped at its next wait.
    ~ProgramThread() {
        if (!thread_.joinable()) return;
        host_.stop_program();
        thread_.join();
    }
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;

    void release() {
        host_.set_paused(false);
        if (done_) push_wake(wake_event_, Wake::program_ended);  // it ended before the window could hear it
    }
    const std::atomic<bool>& done() const { return done_; }
    // Waits for the end; the program's exit status.
    int finish() {
        thread_.join();
        hosts::report_unsaved(unsaved_, std::cerr);
        return status_;
    }

private:
    WindowHost& host_;
    const std::atomic<Uint32>& wake_event_;
    std::thread thread_;
    std::atomic<bool> done_{false};
    int status_ = 1;
    std::vector<machine::UnsavedFile> unsaved_;
};

// Serves the window until the program ends; the program's exit status.
int serve_window(const hosts::Options& options, ProgramThread& program, WindowView& view, WindowHost& host,
                 AudioOutput& audio, Uint32 wake_event) {
    SDL_StartTextInput();
    PhotoDrops drops(*options.machine.drives[2]);
    EventLoop loop(view, host, audio, wake_event, options.machine.mouse, drops);
    loop.when_away(options.pause_when_unfocused, options.mute_when_unfocused);
    audio.set_volume(options.volume);
    audio.set_muted(options.muted);
    program.release();
    loop.show_state();
    loop.run(program.done());
    return program.finish();
}

}  // namespace

std::optional<int> run_window_host(const hosts::Options& options, machine::ProgramEntry entry, std::string& why_not) {
    std::optional<int> status;
    std::atomic<Uint32> wake_event{0};
    std::unique_ptr<WindowHost> host;
    AudioOutput audio([&host] { return host->now(); }, [&wake_event](AudioOutput::Need need) {
        push_wake(wake_event, need == AudioOutput::Need::start ? Wake::audio_needed : Wake::audio_quiet);
    });
    host = std::make_unique<WindowHost>(
        [&wake_event] { push_wake(wake_event, Wake::frame_ready); },
        [&audio](machine::MachineTime when, bool sounding, uint16_t divisor) { audio.speaker_changed(when, sounding, divisor); },
        [&wake_event] { push_wake(wake_event, Wake::program_ending); });
    host->set_phosphor(options.phosphor);
    {
        ProgramThread program(options, entry, *host, wake_event);
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // SDL's X11 video opens an input method, which parses the compose table.
        use_compose_cache();
        // Video is started once, on a driver checked to show a window: starting it twice
        // could land the second time on a driver that draws nowhere.
        if (SDL_Init(SDL_INIT_EVENTS) != 0 || !start_video(why_not)) {
            if (why_not.empty()) why_not = SDL_GetError();
            SDL_Quit();
            return std::nullopt;
        }
        wake_event = SDL_RegisterEvents(1);
        WindowView view;
        std::string error;
        const auto state_file = hosts::window_state_file();
        auto remembered = state_file ? hosts::read_window_state(*state_file) : std::nullopt;
        const bool fullscreen = options.fullscreen_chosen || !remembered ? options.fullscreen : remembered->fullscreen;
        // The window opens where it was last left, unless a setting or the command line
        // chose its size (centred where it would have been) or its scale.
        std::optional<hosts::WindowPlacement> placement;
        if (options.window_width > 0) {
            const int width = options.window_width, height = options.window_height;
            placement = remembered ? hosts::WindowPlacement{remembered->x + (remembered->width - width) / 2,
                                                            remembered->y + (remembered->height - height) / 2, width,
                                                            height, fullscreen}
                                   : hosts::WindowPlacement{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                                            fullscreen};
        } else if (remembered && !options.scale_chosen) {
            placement = remembered;
        }
        if (!view.open(options.square_pixels ? PixelShape::square : PixelShape::four_by_three, options.scale,
                       fullscreen, placement, error)) {
            why_not = "the window could not be opened: " + error;
        } else {
            status = serve_window(options, program, view, *host, audio, wake_event);
            if (state_file && !hosts::write_window_state(*state_file, view.placement()))
                std::cerr << "tangloo: cannot keep the window's place in " << state_file->string() << "\n";
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace window
