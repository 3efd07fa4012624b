// headless_host.cpp: the script interpreter that stands in for a player.
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <fstream>

#include "hosts/kit/image_files.h"
#include "machine/cp437.h"
#include "machine/display/frame.h"
#include "machine/keymap.h"
#include "pc/memory.h"

namespace headless {
namespace {
constexpr uint32_t wav_rate = 44100;
constexpr uint64_t unseen_click_ticks = 3;

uint32_t text_page(machine::Machine& m) {
    return pc::text_page(m.memory().read8(pc::bda::video_mode), m.memory().read16(pc::bda::page_offset)).linear();
}
}  // namespace

void HeadlessHost::collect_input(std::vector<machine::InputEvent>& events) {
    events.insert(events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessHost::speaker_changed(machine::MachineTime when, bool sounding, uint16_t divisor) {
    sounding_ = sounding;
    divisor_ = divisor;
    if (recording_) speaker_.push_back({when, sounding, divisor});
}

void HeadlessHost::sleep(machine::SleepReason reason, machine::MachineTime latest, machine::MachineTime) {
    if (act(reason)) return;
    // A halt lasts until the tick in either clock; only spinning is jumped over.
    if (reason == machine::SleepReason::waiting_for_clock || !reference_clock_) time_ = std::max(time_, latest);
}

// Everything here depends only on the ticks and on what the program has read, never
// on how often it is asked: the reference clock asks at every call of a spinning
// loop, the jumping one about once a tick.
bool HeadlessHost::act(machine::SleepReason reason) {
    // A click is released once the program has read the pressed buttons. A program
    // that waits without looking at the mouse gets a few ticks, then the button comes
    // up unseen, as it would under a real hand.
    if (release_after_seen_) {
        if (machine_->mouse().buttons() == 0 || machine_->mouse().reads_of_current_buttons() > 0 ||
            machine_->ticks_delivered() >= click_tick_ + unseen_click_ticks) {
            pending_.push_back(machine::Buttons{0});
            release_after_seen_ = false;
            return true;
        }
        return false;
    }
    // After `wait N` the script goes on at the program's next wait of any kind, so a
    // script can look at a screen in the middle of a pause or an animation.
    if (waiting_) {
        if (machine_->ticks_delivered() < wait_until_tick_) return false;
        waiting_ = false;
    } else if (reason == machine::SleepReason::waiting_for_clock) {
        return false;
    }
    run_commands();
    return true;
}

void HeadlessHost::run_commands() {
    resume_ = false;
    while (!resume_) {
        if (next_ >= commands_.size()) throw machine::HostStop{};
        execute(commands_[next_++]);
    }
}

void HeadlessHost::note_error(const Command& command, const std::string& what) {
    if (error_.empty()) error_ = "line " + std::to_string(command.line) + ": " + what;
}

void HeadlessHost::execute(const Command& c) {
    auto& m = *machine_;
    switch (c.verb) {
        case Verb::key:
            pending_.push_back(*machine::parse_key(c.text));
            break;
        case Verb::type:
            for (char ch : c.text) pending_.push_back(*machine::parse_key(std::string(1, ch)));
            break;
        case Verb::ctrl_break:
            pending_.push_back(machine::CtrlBreak{});
            break;
        case Verb::mouse:
            pending_.push_back(machine::PointerAtDriver{uint16_t(c.a * 8), uint16_t(c.b * 8)});
            break;
        case Verb::pointer:
            pending_.push_back(machine::PointerAtDriver{uint16_t(c.a), uint16_t(c.b)});
            break;
        case Verb::press:
            pending_.push_back(machine::Buttons{c.buttons});
            break;
        case Verb::release:
            pending_.push_back(machine::Buttons{0});
            break;
        case Verb::click:
            pending_.push_back(machine::PointerAtDriver{uint16_t(c.a * 8), uint16_t(c.b * 8)});
            pending_.push_back(machine::Buttons{c.buttons});
            release_after_seen_ = true;
            click_tick_ = m.ticks_delivered();
            resume_ = true;
            break;
        case Verb::wait:
            waiting_ = c.a > 0;
            wait_until_tick_ = m.ticks_delivered() + uint64_t(c.a);
            resume_ = true;
            break;
        case Verb::idle:
            resume_ = true;
            break;
        case Verb::screen: {
            std::ofstream file(c.text, std::ios::binary | std::ios::trunc);
            file << screen_text();
            if (!file) note_error(c, "cannot write " + c.text);
            break;
        }
        case Verb::cells: {
            std::string bytes(4000, '\0');
            const uint32_t page = text_page(m);
            for (int i = 0; i < 4000; ++i) bytes[i] = char(m.memory().read8(page + i));
            std::ofstream file(c.text, std::ios::binary | std::ios::trunc);
            file << bytes;
            if (!file) note_error(c, "cannot write " + c.text);
            break;
        }
        case Verb::shot: {
            auto frame = machine::render_display(m.video().state());
            const auto snapshot = m.snapshot();
            machine::draw_pointer(frame, m.video().state(), snapshot.pointer);
            if (!hosts::write_png(c.text, frame)) note_error(c, "cannot write " + c.text);
            break;
        }
        case Verb::audio:
            finish();
            recording_ = true;
            audio_path_ = c.text;
            audio_start_ = m.time();
            audio_at_start_ = {audio_start_, sounding_, divisor_};
            speaker_.clear();
            break;
    }
}

std::string HeadlessHost::screen_text() const {
    std::string text;
    const uint32_t page = text_page(*machine_);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column)
            machine::append_utf8(text, machine::cp437_to_unicode(machine_->memory().read8(page + uint32_t(row * 80 + column) * 2)));
        text += '\n';
    }
    return text;
}

void HeadlessHost::finish() {
    if (!recording_) return;
    recording_ = false;
    const auto samples = machine::render_speaker(audio_at_start_, speaker_, audio_start_, machine_->time(), wav_rate);
    if (!hosts::write_wav(audio_path_, samples, wav_rate) && error_.empty()) error_ = "cannot write " + audio_path_;
}

}  // namespace headless
