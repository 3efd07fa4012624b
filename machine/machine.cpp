// machine.cpp: power-on state, the service points and when the program may sleep.
#include "machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "pc/memory.h"
#include "pc/session.h"

namespace machine {
namespace {
Machine* current_machine = nullptr;
constexpr MachineTime publish_interval = pit_hz / 60;
constexpr uint64_t most_ticks_caught_up = 4;  // after a stall, do not replay time
// A spinning program is moved on by whole strides of this many passes of its loop. A
// stride is then also a whole number of passes of any loop whose pass is a few times
// the one recognised (K K M looks like a pass of one call, K, at first).
constexpr unsigned passes_per_stride = 60;

// A fault the program did not catch ends it with a message, on whichever thread the
// host runs it, instead of taking the whole process down with std::terminate.
int report_program_fault(const char* what) {
    std::fprintf(stderr, "tangloo: the program stopped on an internal error: %s\n", what);
    return program_fault_status;
}

// Gives `place` a value for the guard's life and puts the old one back after, also when
// a handler of the program throws (a closed window reaches its waits that way).
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& place, T value) : place_(place), old_(place) { place_ = value; }
    ~ScopedValue() { place_ = old_; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& place_;
    T old_;
};
}  // namespace

Machine& Machine::current() {
    if (!current_machine) throw std::logic_error("no machine is running");
    return *current_machine;
}

void Machine::make_current() { current_machine = this; }

Machine::Machine(const MachineConfig& config, Host& host)
    : config_(config),
      host_(host),
      memory_(video_),
      interrupts_(memory_),
      keyboard_(memory_),
      mouse_(video_.state()),
      speaker_([this](bool sounding, uint16_t divisor) {
          note_activity();
          host_.speaker_changed(now_, sounding, divisor);
      }),
      printers_(config.printers),
      dos_(std::make_unique<Dos>(config_, memory_, [this] {
          pc::InterruptFrame frame;
          interrupts_.raise(pc::vector::critical_error, frame);
      })) {
    boot();
}

Machine::~Machine() {
    if (current_machine == this) current_machine = nullptr;
}

void Machine::boot() {
    for (int v = 0; v < 256; ++v) interrupts_.set(uint8_t(v), bios_iret);
    if (!config_.mouse) interrupts_.set(pc::vector::mouse_driver, {0, 0});
    else interrupts_.set(pc::vector::mouse_driver, mouse_driver_entry);

    const bool mono = config_.adapter == AdapterKind::hercules;
    uint16_t equipment = 0x0001 | 0x0002;  // floppy drives present, maths coprocessor
    equipment |= uint16_t((std::clamp(config_.floppy_drives, 1, 2) - 1) << 6);
    equipment |= mono ? 0x0030 : 0x0020;  // initial video: 80 x 25 mono or colour
    equipment |= 0x0200 | 0x4000;         // one serial port, one printer
    memory_.write16(pc::bda::equipment_word, equipment);
    memory_.write16(pc::bda::memory_kilobytes, 640);
    memory_.write8(pc::bda::ega_information, config_.adapter == AdapterKind::ega || config_.adapter == AdapterKind::vga ? 0x60 : 0x00);

    auto rom = memory_.ram(0xFC000, 1024);
    std::fill(rom.begin(), rom.end(), uint8_t{0});
    std::memcpy(rom.data(), config_.rom_text.data(), std::min<size_t>(config_.rom_text.size(), rom.size()));

    video_.set_mode(mono ? 7 : 3);
    if (config_.adapter == AdapterKind::vga) load_default_dac(video_.state());
    memory_.write8(pc::bda::video_mode, video_.state().bios_mode);
    memory_.write16(pc::bda::screen_columns, 80);
    memory_.write16(pc::bda::page_bytes, 4096);
    memory_.write16(pc::bda::page_offset, 0);
    memory_.write8(pc::bda::screen_rows, 24);
    now_ = host_.now();
}

int Machine::run(ProgramEntry entry, const std::vector<std::string>& arguments) {
    current_machine = this;
    std::vector<std::string> storage = arguments;
    std::vector<char*> argv;
    for (auto& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int status = -1;
    try {
        status = entry(int(storage.size()), argv.data());
    } catch (const ProgramExit& exit) {
        status = exit.status;
    } catch (const HostStop&) {
        status = -1;
    } catch (const std::exception& fault) {
        status = report_program_fault(fault.what());
    } catch (...) {
        status = report_program_fault("an exception of unknown kind");
    }
    publish_display(true);
    current_machine = nullptr;
    return status;
}

void Machine::take_input() {
    input_.clear();
    host_.collect_input(input_);
    if (!input_.empty()) note_activity();
    for (const InputEvent& event : input_) {
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, KeyStroke>) keyboard_.press(e);
                else if constexpr (std::is_same_v<E, ShiftFlags>) keyboard_.set_live_flags(e.flags);
                else if constexpr (std::is_same_v<E, PointerAt>) mouse_.move_to_fraction(e.x_fraction, e.y_fraction);
                else if constexpr (std::is_same_v<E, PointerAtDriver>) mouse_.move_to(e.x, e.y);
                else if constexpr (std::is_same_v<E, Buttons>) mouse_.set_buttons(e.mask);
                else if constexpr (std::is_same_v<E, CloseRequest>) close_requested_ = true;
                else if constexpr (std::is_same_v<E, CtrlBreak>) break_pending_ = true;
            },
            event);
    }
}

// Timer interrupt: the BIOS counts the tick in its data area, then calls 1Ch. Ticks
// run on the program's thread, never inside another tick.
void Machine::deliver_due_ticks() {
    if (in_handler_) return;
    const MachineTime present = host_.now();
    if (present > now_) now_ = present;
    uint64_t due = now_ / cycles_per_tick;
    if (due > ticks_ + most_ticks_caught_up) ticks_ = due - most_ticks_caught_up;
    const ScopedValue handling(in_handler_, true);
    while (ticks_ < due) {
        ++ticks_;
        const ScopedValue on_the_tick(now_, tick_time(ticks_));  // what a handler does happens on the tick
        uint32_t count = uint32_t(memory_.read16(pc::bda::tick_count)) | (uint32_t(memory_.read16(pc::bda::tick_count + 2)) << 16);
        ++count;
        if (count >= 0x1800B0) {
            count = 0;
            memory_.write8(pc::bda::tick_overflow, 1);
        }
        memory_.write16(pc::bda::tick_count, uint16_t(count));
        memory_.write16(pc::bda::tick_count + 2, uint16_t(count >> 16));
        pc::InterruptFrame frame;
        interrupts_.raise(pc::vector::user_timer_tick, frame);
    }
}

// Ctrl+Break: the keyboard interrupt calls 1Bh once for any number of presses that
// arrived together, on the program's thread, never inside another handler.
void Machine::deliver_break() {
    if (!break_pending_ || in_handler_) return;
    break_pending_ = false;
    const ScopedValue handling(in_handler_, true);
    pc::InterruptFrame frame;
    interrupts_.raise(pc::vector::ctrl_break, frame);
}

void Machine::service() {
    now_ += host_.service_cost();
    catch_up();
}

void Machine::catch_up() {
    take_input();
    deliver_break();
    deliver_due_ticks();
    if (now_ - published_at_ >= publish_interval) publish_display(false);
}

DisplaySnapshot Machine::snapshot() const {
    return {&video_.state(), mouse_.pointer(), video_.version() + mouse_.version()};
}

void Machine::publish_display(bool force) {
    const DisplaySnapshot display = snapshot();
    if (!force && display.version == published_version_) return;
    published_version_ = display.version;
    published_at_ = now_;
    host_.present(display);
}

void Machine::idle(SleepReason reason, MachineTime latest) {
    if (close_requested_ && !close_delivered_) {
        close_delivered_ = true;
        throw pc::CloseRequested{};
    }
    publish_display(false);
    if (reason == SleepReason::waiting_for_input) {
        keyboard_.release_read_modifiers();
        dos_->waiting_for_player();
    }
    host_.sleep(reason, latest, next_tick_time());
    catch_up();
}

// How far a spinning program's clock may be moved on without it seeing anything
// different: the program is then where it would be after whole strides of its loop,
// each call costing its time, and still before the next tick, so the tick falls on
// the same call of the same pass as if it had spun through them all.
MachineTime Machine::latest_unseen(unsigned pass_calls, unsigned stride_passes) const {
    const MachineTime cost = host_.service_cost();
    const MachineTime tick = next_tick_time();
    if (cost == 0 || tick <= now_) return now_;
    const uint64_t calls_to_tick = (tick - now_ + cost - 1) / cost;  // the tick falls on the last of these
    const uint64_t stride = uint64_t(pass_calls) * stride_passes;
    return now_ + (calls_to_tick - 1) / stride * stride * cost;
}

// A program that polls and only ever sees the same results, while nothing else
// happens, is spinning: it idles here. A loop that draws between its polls, or whose
// polls see something new, keeps running.
bool Machine::polled(uint64_t result) {
    if (in_handler_) return false;
    const unsigned pass_calls = idle_loop_.observe(result, progress());
    if (pass_calls == 0) return false;
    idle(SleepReason::waiting_for_input, latest_unseen(pass_calls, passes_per_stride));
    return true;
}

// The BIOS's own wait loop is one call a pass.
void Machine::wait_for_input() {
    if (in_handler_) return;
    idle(SleepReason::waiting_for_input, latest_unseen(1, 1));
}

// HLT: the processor stops until the next interrupt, a tick or input.
void Machine::halt() {
    if (in_handler_) return;
    const uint64_t ticks_before = ticks_;
    service();
    if (ticks_ != ticks_before) return;
    idle(SleepReason::waiting_for_clock, next_tick_time());
}

}  // namespace machine
