// tunes.cpp: the four effect tunes, written as the frequencies they were composed
// in and assembled into the byte table the player steps through.
#include "data/tunes.h"

#include <span>

#include "pc/ports.h"

namespace data {
namespace {

constexpr uint8_t note_ticks = 1;  // every note of every tune lasts one tick

// Tune::solved: 262/300 trill, up to 500 Hz and down again, trill.
constexpr uint16_t solved_hz[] = {
    262, 300, 262, 300, 262, 300, 262, 300, 262, 300, 262, 272, 282, 292, 302, 312, 322, 332, 342,
    352, 362, 372, 382, 392, 402, 412, 422, 432, 442, 452, 462, 472, 482, 500, 490, 480, 470, 460,
    450, 440, 430, 420, 410, 400, 390, 380, 370, 360, 350, 340, 330, 320, 310, 300, 290, 280, 262,
    300, 262, 300, 262, 300, 262, 300, 262, 300,
};
// Tune::failed: 1000/900 trill, falling to 120 Hz, a low 60/110 growl.
constexpr uint16_t failed_hz[] = {
    1000, 900, 1000, 900, 1000, 900, 1000, 900, 1000, 900, 1000, 980, 960, 940, 920, 900, 880, 860,
    840, 820, 800, 780, 760, 740, 720, 700, 680, 660, 640, 620, 600, 580, 560, 540, 520, 500, 480,
    460, 440, 420, 400, 380, 360, 340, 320, 300, 280, 260, 240, 220, 200, 180, 160, 140, 120, 60,
    110, 60, 110, 60, 110, 60, 110, 60, 110,
};
// Tune::start: rising from 100 to 1000 Hz, then a 1100/1000 trill.
constexpr uint16_t start_hz[] = {
    100, 130, 160, 190, 220, 250, 280, 310, 340, 370, 400, 430, 460, 490, 520, 550, 580, 610, 640,
    670, 700, 730, 760, 790, 820, 850, 880, 910, 940, 970, 1000, 1100, 1000, 1100, 1000, 1100, 1000,
    1100, 1000, 1100, 1000, 1100, 1000, 1100,
};
// Tune::buzz is given as divisors (about 28, 33, 265, 176 and 88 Hz), then two rests.
constexpr uint16_t buzz_divisors[] = {42028, 36151, 4510, 6766, 13532, 0, 0};

struct TuneBuilder {
    std::array<uint8_t, tune_table_bytes> bytes{};
    size_t at = 2 * tune_count;

    constexpr void put16(size_t offset, uint16_t value) {
        bytes[offset] = uint8_t(value);
        bytes[offset + 1] = uint8_t(value >> 8);
    }
    constexpr void begin(size_t tune, size_t notes) {
        put16(2 * tune, uint16_t(at));
        put16(at, uint16_t(notes));
        at += 2;
    }
    constexpr void note(uint16_t divisor) {
        put16(at, divisor);
        bytes[at + 2] = note_ticks;
        at += tune_note_bytes;
    }
    // Frequencies become divisors rounded down; the closing rest silences the speaker.
    constexpr void tune_from_hz(size_t tune, std::span<const uint16_t> hz) {
        begin(tune, hz.size() + 1);
        for (const uint16_t f : hz) note(uint16_t(pc::pit_input_hz / f));
        note(0);
    }
    constexpr void tune_from_divisors(size_t tune, std::span<const uint16_t> divisors) {
        begin(tune, divisors.size());
        for (const uint16_t d : divisors) note(d);
    }
};

constexpr std::array<uint8_t, tune_table_bytes> assemble() {
    TuneBuilder table;
    table.tune_from_hz(0, solved_hz);
    table.tune_from_hz(1, failed_hz);
    table.tune_from_divisors(2, buzz_divisors);
    table.tune_from_hz(3, start_hz);
    return table.at == tune_table_bytes ? table.bytes : std::array<uint8_t, tune_table_bytes>{};
}

}  // namespace

constexpr std::array<uint8_t, tune_table_bytes> assembled_tunes = assemble();
static_assert(assembled_tunes[0] == 8 && assembled_tunes[2] == 211 && assembled_tunes[4] == 155 &&
                  assembled_tunes[5] == 1 && assembled_tunes[6] == 178 && assembled_tunes[7] == 1,
              "tune offsets 8, 211, 411, 434 and 571 bytes in all");

const std::array<uint8_t, tune_table_bytes> tune_table = assembled_tunes;

}  // namespace data
