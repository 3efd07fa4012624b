// machine.h: the emulated PC as a whole. It owns the devices, keeps the clock,
// delivers timer ticks and input at its service points, and lets the program sleep
// whenever it is only spinning, without it ever seeing a difference. It knows nothing of the program
// except its entry point.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/address_space.h"
#include "machine/config.h"
#include "machine/dos/dos.h"
#include "machine/host.h"
#include "machine/idle_loop.h"
#include "machine/interrupt_table.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/printers.h"
#include "machine/speaker.h"
#include "machine/video_card.h"

namespace machine {

// The program's entry point, given its command-line arguments (program name first).
using ProgramEntry = int (*)(int argc, char** argv);

// Thrown by DOS function 4Ch to end the program.
struct ProgramExit {
    int status = 0;
};

// The exit status of a program that ended by an exception it did not catch.
constexpr int program_fault_status = 70;

class Machine {
public:
    Machine(const MachineConfig& config, Host& host);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The machine the seam talks to while a program runs on it.
    static Machine& current();
    // Makes this the machine the seam talks to without running a program (tests, tools).
    void make_current();

    // Boots the program on the calling thread; returns its exit status, -1 when the
    // host stopped it, or program_fault_status (with a message on stderr) when an
    // exception escaped the program.
    int run(ProgramEntry entry, const std::vector<std::string>& arguments);

    const MachineConfig& config() const { return config_; }
    AddressSpace& memory() { return memory_; }
    VideoCard& video() { return video_; }
    Keyboard& keyboard() { return keyboard_; }
    Mouse& mouse() { return mouse_; }
    Speaker& speaker() { return speaker_; }
    Printers& printers() { return printers_; }
    Dos& dos() { return *dos_; }
    InterruptTable& interrupts() { return interrupts_; }

    // Service points, called by the seam.
    void service();          // the call's time, input in, due ticks delivered, display published
    // A poll returned `result` (the kind of call in the top byte). When the program is
    // only spinning, the machine idles here; true when it did, so the caller looks
    // again at what may have arrived meanwhile.
    bool polled(uint64_t result);
    void halt();             // until the next interrupt
    void wait_for_input();   // a blocking BIOS call with nothing to return yet
    void note_activity() { ++activity_; }
    void program_ending() { host_.program_ending(); }

    MachineTime time() const { return now_; }
    uint64_t ticks_delivered() const { return ticks_; }
    MachineTime next_tick_time() const { return tick_time(ticks_ + 1); }
    DisplaySnapshot snapshot() const;

    uint8_t port_in(uint16_t port);
    void port_out(uint16_t port, uint8_t value);

private:
    void boot();
    void take_input();
    void deliver_due_ticks();
    void deliver_break();
    void catch_up();  // input, due ticks and display, without the time of a call
    void publish_display(bool force);
    void idle(SleepReason reason, MachineTime latest);
    MachineTime latest_unseen(unsigned pass_calls, unsigned stride_passes) const;
    uint64_t progress() const { return activity_ + video_.version() + ticks_; }

    MachineConfig config_;
    Host& host_;
    VideoCard video_;
    AddressSpace memory_;
    InterruptTable interrupts_;
    Keyboard keyboard_;
    Mouse mouse_;
    Speaker speaker_;
    Printers printers_;
    std::unique_ptr<Dos> dos_;

    MachineTime now_ = 0;
    uint64_t ticks_ = 0;
    bool in_handler_ = false;  // a tick or Ctrl+Break routine of the program is running
    uint64_t activity_ = 0;
    IdleLoop idle_loop_;
    uint64_t published_version_ = 0;
    MachineTime published_at_ = 0;
    bool close_requested_ = false;
    bool close_delivered_ = false;
    bool break_pending_ = false;
    std::vector<InputEvent> input_;
};

}  // namespace machine
