// input_latency.cpp: how long a key takes from the window thread's push to the
// program seeing it. A machine runs on WindowHost (the window host's own machine
// side, without a window) with a tiny program that polls the keyboard the way the
// menus do; this thread pushes keys at irregular moments and times each one.
// Prints the median, 99th percentile and worst case.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "hosts/window/window_host.h"
#include "machine/machine.h"
#include "pc/keyboard_bios.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int key_count = 2000;
constexpr uint16_t esc = 0x011B;
constexpr uint16_t space = 0x3920;

std::atomic<int64_t> seen_at_ns{0};
std::atomic<int> seen_count{0};

int64_t now_ns() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// The program: poll, and on a key note the moment and take it out.
int polling_program(int, char**) {
    for (;;) {
        const auto key = pc::keyboard_bios::peek_key();
        if (!key) continue;  // an empty poll puts the machine to sleep until input or a tick
        seen_at_ns = now_ns();
        pc::keyboard_bios::read_key();
        ++seen_count;
        if (*key == esc) return 0;
    }
}

}  // namespace

int main() {
    window::WindowHost host([] {}, {});
    std::thread program([&host] {
        machine::Machine pc(machine::MachineConfig{}, host);
        pc.run(polling_program, {"LATENCY.EXE"});
    });
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> pause_us(200, 60000);  // lands anywhere between ticks
    std::vector<double> latencies_us;
    latencies_us.reserve(key_count);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < key_count; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random) / 10));
        const int before = seen_count;
        const int64_t pushed = now_ns();
        host.push_input(machine::KeyStroke{space, 0});
        while (seen_count == before) std::this_thread::sleep_for(std::chrono::microseconds(20));
        latencies_us.push_back(double(seen_at_ns - pushed) / 1000.0);
    }
    host.push_input(machine::KeyStroke{esc, 0});
    program.join();
    std::sort(latencies_us.begin(), latencies_us.end());
    const auto at = [&latencies_us](double fraction) { return latencies_us[size_t(fraction * double(latencies_us.size() - 1))]; };
    std::printf("input latency over %d keys: median %.1f us, 99th percentile %.1f us, worst %.1f us (goal: under 1000 us)\n",
                key_count, at(0.5), at(0.99), latencies_us.back());
    return 0;
}
