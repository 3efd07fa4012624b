// captures.cpp: screenshots as PNG and recordings as WAV, through the kit's writers.
#include "hosts/window/captures.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>

#include "hosts/kit/image_files.h"
#include "hosts/kit/platform/player_folders.h"
#include "hosts/window/capture_files.h"

namespace window {
namespace {

// Sound recordings: as the headless host's.
constexpr uint32_t recording_rate = 44100;

// The directory for captures of `kind`, made if need be; nothing (and a word on
// standard error) when there is none to be had.
std::optional<std::filesystem::path> ready_directory(hosts::CaptureKind kind, const char* what) {
    const auto directory = hosts::capture_directory(kind);
    std::error_code ec;
    // The return value is no use here, being false for a directory that already exists too; only
    // `ec` tells a failure.
    if (directory) std::filesystem::create_directories(*directory, ec);
    // `ec` also stays clear when no directory was found at all, so both are tested.
    if (directory && !ec) return directory;
    std::cerr << "tangloo: no " << what << ": "
              << (directory ? "cannot make " + directory->string()
                            : hosts::platform::player_folder_missing(
                                  kind == hosts::CaptureKind::screenshot ? hosts::platform::PlayerFolder::screenshots
                                                                         : hosts::platform::PlayerFolder::recordings))
              << "\n";
    return std::nullopt;
}

}  // namespace

void Captures::take_screenshot(const machine::Frame& frame) {
    // A frame without width has no picture to write, so this stops before a directory is made for
    // it.
    if (frame.width == 0) {
        std::cerr << "tangloo: no screenshot: nothing is on the screen yet\n";
        return;
    }
    const auto directory = ready_directory(hosts::CaptureKind::screenshot, "screenshot");
    if (!directory) return;
    const auto file = hosts::new_capture_file(*directory, hosts::CaptureKind::screenshot, std::time(nullptr));
    if (!hosts::write_png(file.string(), frame))
        std::cerr << "tangloo: cannot write the screenshot " << file.string() << "\n";
    else
        std::cerr << "tangloo: screenshot saved as " << file.string() << "\n";
}

void Captures::toggle_recording() {
    // One command both starts and stops: a running recording is finished here and no new one
    // begun.
    if (recording()) {
        finish_recording();
        return;
    }
    const auto directory = ready_directory(hosts::CaptureKind::recording, "sound recording");
    if (!directory) return;
    // The name carries the time the recording starts, not when it ends. The host isn't told it:
    // the samples stay with the host until finish_recording fetches them and writes the file.
    recording_file_ = hosts::new_capture_file(*directory, hosts::CaptureKind::recording, std::time(nullptr)).string();
    host_.start_recording();
    std::cerr << "tangloo: recording sound into " << recording_file_ << " (Shift+F12 stops)\n";
}

// May be called when nothing is being recorded: an empty name means there is nothing to finish.
void Captures::finish_recording() {
    if (recording_file_.empty()) return;
    // The same rate goes to the host and into the WAV file; if they differed, the sound would play
    // at the wrong speed and pitch. No samples at all is reported like a failed write.
    const auto samples = host_.stop_recording(recording_rate);
    if (samples && hosts::write_wav(recording_file_, *samples, recording_rate))
        std::cerr << "tangloo: sound recording saved as " << recording_file_ << "\n";
    else
        std::cerr << "tangloo: cannot write the sound recording " << recording_file_ << "\n";
    // Cleared after a failure as well, so a later call doesn't try the same recording again; the
    // messages above still need the name.
    recording_file_.clear();
}

}  // namespace window
