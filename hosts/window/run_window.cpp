// run_window.cpp: the window host's start: the program's thread first, then SDL and
// the window where it was last left, served until the program ends.
#include "hosts/window/run_window.h"

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "hosts/kit/audio_output.h"
#include "hosts/kit/unsaved_report.h"
#include "hosts/window/compose_cache.h"
#include "hosts/window/early_window.h"
#include "hosts/window/event_loop.h"
#include "hosts/window/photo_drops.h"
#include "hosts/window/program_thread.h"
#include "hosts/window/video_driver.h"
#include "hosts/window/wake_events.h"
#include "hosts/window/window_host.h"
#include "hosts/window/window_state.h"
#include "hosts/window/window_view.h"

namespace window {
namespace {

// Serves the window until the program ends; the program's exit status.
int serve_window(hosts::Session& session, ProgramThread& program, WindowView& view, WindowHost& host,
                 hosts::AudioOutput& audio, Uint32 wake_event) {
    const hosts::Options& options = session.options();
    SDL_StartTextInput();
    PhotoDrops drops(*options.machine.drives[2]);
    EventLoop loop(view, host, audio, wake_event, options.machine.mouse, drops);
    loop.when_away(options.pause_when_unfocused, options.mute_when_unfocused);
    audio.set_volume(options.volume);
    audio.set_muted(options.muted);
    program.release();
    loop.show_state();
    loop.run(program.done());
    program.join();
    hosts::report_unsaved(session.unsaved(), std::cerr);
    return session.exit_status(loop.forced_stop() ? hosts::Session::Stop::forced : hosts::Session::Stop::as_asked);
}

}  // namespace

std::optional<int> run_window(hosts::Session& session, std::string& why_not) {
    const hosts::Options& options = session.options();
    std::optional<int> status;
    std::atomic<Uint32> wake_event{0};
    std::unique_ptr<WindowHost> host;
    hosts::AudioOutput audio([&host] { return host->now(); }, [&wake_event](hosts::AudioOutput::Need need) {
        push_wake(wake_event, need == hosts::AudioOutput::Need::start ? Wake::audio_needed : Wake::audio_quiet);
    });
    host = std::make_unique<WindowHost>(
        [&wake_event] { push_wake(wake_event, Wake::frame_ready); },
        [&audio](machine::MachineTime when, bool sounding, uint16_t divisor) { audio.speaker_changed(when, sounding, divisor); },
        [&wake_event] { push_wake(wake_event, Wake::program_ending); });
    host->set_phosphor(options.phosphor);
    {
        ProgramThread program(session, *host, wake_event);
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
        const PixelShape shape = options.square_pixels ? PixelShape::square : PixelShape::four_by_three;
        // On X the window shows the program's first picture while SDL starts.
        std::optional<EarlyWindow> early;
        if (!fullscreen && EarlyWindow::wanted())
            early.emplace(*host, shape, options.scale, placement, WindowHost::Clock::now() + first_picture_wait);
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // SDL's X11 video opens an input method, which parses the compose table.
        use_compose_cache();
        // Video is started once, on a driver checked to show a window: starting it twice
        // could land the second time on a driver that draws nowhere.
        if (SDL_Init(SDL_INIT_EVENTS) != 0 || !start_video(why_not)) {
            if (why_not.empty()) why_not = SDL_GetError();
            early.reset();
            SDL_Quit();
            return std::nullopt;
        }
        wake_event = SDL_RegisterEvents(1);
        WindowView view;
        std::string error;
        bool opened = view.open(shape, options.scale, fullscreen, placement, error, early ? &*early : nullptr);
        // A remembered place the window cannot have (a size SDL refuses, a file from
        // elsewhere) is forgotten: the window opens at its default size and the file
        // is written again now, so the next start does not meet it either.
        const bool refused = state_file && !remembered && std::filesystem::exists(*state_file);
        const bool unopenable = !opened && placement && remembered;
        if (unopenable) {
            std::cerr << "tangloo: the window's remembered size (" << remembered->width << " x " << remembered->height
                      << ") cannot be opened (" << error << "); opening at the default size\n";
            opened = view.open(shape, options.scale, options.fullscreen, std::nullopt, error);
        }
        if (opened && (refused || unopenable)) hosts::write_window_state(*state_file, view.placement());
        if (!opened) {
            why_not = "the window could not be opened: " + error;
        } else {
            status = serve_window(session, program, view, *host, audio, wake_event);
            if (state_file && !hosts::write_window_state(*state_file, view.placement()))
                std::cerr << "tangloo: cannot keep the window's place in " << state_file->string() << "\n";
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace window
