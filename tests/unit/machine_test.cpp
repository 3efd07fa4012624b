// machine_test.cpp: the emulated PC's devices as the program sees them.
#include <gtest/gtest.h>

#include <vector>
#include <stdexcept>
#include <string>

#include "machine/keymap.h"
#include "pc/cpu.h"
#include "pc/interrupts.h"
#include "pc/keyboard_bios.h"
#include "pc/memory.h"
#include "pc/mouse_driver.h"
#include "pc/ports.h"
#include "pc/system_bios.h"
#include "pc/video_bios.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/test_machine.h"

namespace {

using test_support::TestMachine;

// An exception the program does not catch ends the run with a message and a status
// of its own, also when it is thrown on the program's way into a wait.
TEST(Machine, AnEscapingExceptionEndsTheProgramWithAMessage) {
    // The two entries differ in what can be reported: a runtime_error carries its own text, which
    // must reach stderr, while an int has none, so the fixed words "unknown kind" are expected
    // instead.
    const struct {
        machine::ProgramEntry entry;
        const char* said;
    } cases[] = {
        {[](int, char**) -> int { throw std::runtime_error("the table ran out"); }, "the table ran out"},
        {[](int, char**) -> int {
             // Goes through one wait first, so the throw comes after control has left the program
             // and returned to it.
             pc::halt();
             throw 42;
         },
         "unknown kind"},
    };
    for (const auto& c : cases) {
        TestMachine m;
        testing::internal::CaptureStderr();
        EXPECT_EQ(m.pc().run(c.entry, {"TANGLOO.EXE"}), machine::program_fault_status);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("internal error"), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

TEST(Machine, KeyboardBufferKeepsOrderAndModifiersUntilRead) {
    TestMachine m;
    m.host().input.push_back(*machine::parse_key("Shift+Up"));
    // A key word holds the scan code in its high byte and the character in its low byte; an arrow
    // key has no character, hence 0x48 and 0x00.
    EXPECT_EQ(pc::keyboard_bios::peek_key().value_or(0), 0x4800);
    EXPECT_EQ(pc::keyboard_bios::shift_flags() & 0x0F, 0x02);
    EXPECT_EQ(pc::keyboard_bios::read_key(), 0x4800);
    EXPECT_EQ(pc::keyboard_bios::shift_flags() & 0x0F, 0x02);  // still held right after the read
    pc::halt();                                                 // ... until the program waits for input
    // The halt by itself does not let go of Shift. The flag drops after the two empty peeks that
    // follow.
    EXPECT_EQ(pc::keyboard_bios::shift_flags() & 0x0F, 0x02);
    EXPECT_FALSE(pc::keyboard_bios::peek_key().has_value());
    EXPECT_FALSE(pc::keyboard_bios::peek_key().has_value());  // the second empty poll sleeps
    EXPECT_EQ(pc::keyboard_bios::shift_flags() & 0x0F, 0x00);

    // Keys typed one after another: each shows only its own modifiers.
    m.host().input.push_back(*machine::parse_key("Alt+Q"));
    m.host().input.push_back(*machine::parse_key("Up"));
    m.host().input.push_back(*machine::parse_key("a"));
    // With three keys queued and none read, the flags already show Alt (0x08), which belongs to
    // the first of them.
    EXPECT_EQ(pc::keyboard_bios::shift_flags() & 0x0F, 0x08);
    EXPECT_EQ(pc::keyboard_bios::read_key(), 0x1000);
    // Here the modifier goes as soon as its key is read, unlike Shift above, because an unmodified
    // key is next in the queue.
    EXPECT_EQ(pc::keyboard_bios::shift_flags() & 0x0F, 0x00);
    EXPECT_EQ(pc::keyboard_bios::read_key(), 0x4800);
    EXPECT_EQ(pc::keyboard_bios::read_key(), 0x1E61);
}

TEST(Machine, TypingAheadBeyondTheBiosBufferLosesNothing) {
    TestMachine m;
    // The 36 characters are more than twice the 15 keys a BIOS keyboard buffer holds, so the rest
    // must wait on the host's side and move up as keys are read.
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (char c : text) m.host().input.push_back(*machine::parse_key(std::string(1, c)));
    std::string read;
    for (size_t i = 0; i < text.size(); ++i) read += char(pc::keyboard_bios::read_key() & 0xFF);
    EXPECT_EQ(read, text);
}

TEST(Machine, TicksCountInTheBiosDataAreaAndCallTheUserHook) {
    TestMachine m;
    // Static because the hook lambda captures nothing. It is set to 0 separately so that a
    // repeated run in the same process starts afresh.
    static int calls = 0;
    calls = 0;
    pc::set_vector(0x1C, pc::routine_address([](pc::InterruptFrame&) { ++calls; }));
    const uint16_t start = pc::peek16(pc::bda::tick_count);
    for (int i = 0; i < 5; ++i) pc::halt();
    // The cast keeps the difference right if the low word of the counter wraps: from 0xFFFE to
    // 0x0003 is still 5.
    EXPECT_EQ(uint16_t(pc::peek16(pc::bda::tick_count) - start), 5);
    EXPECT_EQ(calls, 5);
    // One tick lasts 65536 / 1193180 s.
    EXPECT_EQ(m.host().time, machine::tick_time(5));
}

TEST(Machine, SpeakerChangesAreStampedOnTheTick) {
    TestMachine m;
    // Arms the hook for a single tick. The hook clears it again, so later ticks do not reprogram
    // the speaker.
    static bool start = false;
    pc::set_vector(0x1C, pc::routine_address([](pc::InterruptFrame&) {
        if (!start) return;
        // 0xB6 selects timer channel 2, low byte then high byte, square wave. The order of the
        // next two writes therefore matters: 0x34 then 0x12 gives the divisor 0x1234.
        pc::out8(0x43, 0xB6);
        pc::out8(0x42, 0x34);
        pc::out8(0x42, 0x12);
        // Bits 0 and 1 gate the timer and connect the speaker; reading the port first keeps its
        // other bits.
        pc::out8(0x61, uint8_t(pc::in8(0x61) | 3));
        start = false;
    }));
    pc::halt();
    start = true;
    pc::halt();
    // Four port writes give one recorded change, stamped with tick 2 because the hook was not yet
    // armed on tick 1.
    ASSERT_EQ(m.host().speaker.size(), 1u);
    EXPECT_TRUE(m.host().speaker[0].sounding);
    EXPECT_EQ(m.host().speaker[0].divisor, 0x1234);
    EXPECT_EQ(m.host().speaker[0].when, machine::tick_time(2));
    pc::out8(0x61, uint8_t(pc::in8(0x61) & ~3));
    // Switching off outside the hook is recorded at once, without another halt.
    ASSERT_EQ(m.host().speaker.size(), 2u);
    EXPECT_FALSE(m.host().speaker[1].sounding);
}

TEST(Machine, MouseDriverCountsShowsAndKeepsToItsLimits) {
    TestMachine m;
    ASSERT_FALSE(pc::get_vector(0x33).is_null());
    EXPECT_TRUE(pc::mouse_driver::reset().installed);
    EXPECT_FALSE(m.pc().mouse().pointer().visible);
    pc::mouse_driver::show();
    EXPECT_TRUE(m.pc().mouse().pointer().visible);
    pc::mouse_driver::hide();
    pc::mouse_driver::hide();
    pc::mouse_driver::show();
    EXPECT_FALSE(m.pc().mouse().pointer().visible);  // two hides need two shows
    pc::mouse_driver::show();
    EXPECT_TRUE(m.pc().mouse().pointer().visible);

    m.host().input.push_back(machine::PointerAtDriver{400, 150});
    m.host().input.push_back(machine::Buttons{1});
    auto status = pc::mouse_driver::read_status();
    EXPECT_EQ(status.x, 400);
    // Rows are 8 units high, so 150 is rounded down to 18 * 8 = 144; 400 is already a multiple of
    // 8 and stays.
    EXPECT_EQ(status.y, 144);  // whole text cells in text mode
    EXPECT_EQ(status.buttons, 1);
    // Equal limits pin x to one value. New limits pull in a pointer that lies outside them without
    // any further movement: 400 becomes 384, and 144 becomes 104.
    pc::mouse_driver::set_horizontal_limits(384, 384);
    pc::mouse_driver::set_vertical_limits(48, 104);
    status = pc::mouse_driver::read_status();
    EXPECT_EQ(status.x, 384);
    EXPECT_EQ(status.y, 104);
}

TEST(Machine, NoMouseDriverMeansAZeroVector) {
    machine::MachineConfig config;
    config.mouse = false;
    TestMachine m(config);
    EXPECT_TRUE(pc::get_vector(0x33).is_null());
}

TEST(Machine, PersonalitiesAnswerDetectionQuestions) {
    // Mode 7 singles out Hercules, and 0x1A, the sign that the display combination call is
    // supported, singles out VGA. EGA has the information byte without that call. CGA and Tandy
    // give the same three answers, so these questions cannot separate them.
    struct Case {
        machine::AdapterKind kind;
        uint8_t mode;
        uint8_t combination;
        bool ega_byte;
    } cases[] = {
        {machine::AdapterKind::hercules, 7, 0, false}, {machine::AdapterKind::cga, 3, 0, false},
        {machine::AdapterKind::ega, 3, 0, true},       {machine::AdapterKind::tandy, 3, 0, false},
        {machine::AdapterKind::vga, 3, 0x1A, true},
    };
    for (const auto& c : cases) {
        machine::MachineConfig config;
        config.adapter = c.kind;
        TestMachine m(config);
        EXPECT_EQ(pc::peek8(pc::bda::video_mode), c.mode);
        EXPECT_EQ(pc::video_bios::read_display_combination().al, c.combination);
        EXPECT_EQ(pc::peek8(pc::bda::ega_information) != 0, c.ega_byte);
    }
}

TEST(Machine, EquipmentWordCountsFloppies) {
    for (int floppies : {1, 2}) {
        machine::MachineConfig config;
        config.floppy_drives = floppies;
        TestMachine m(config);
        // Bits 6 and 7 hold the number of drives minus one, so two floppies read as 1.
        EXPECT_EQ((pc::system_bios::equipment_word() >> 6) & 3, floppies - 1);
    }
}

TEST(Machine, PrintersSwitchedOffTimeOutAndFaultsShowAsConfigured) {
    const test_support::ScratchDirectory scratch("printer");
    machine::MachineConfig config;
    config.printers[1].target = machine::PrinterConfig::Target::file;
    config.printers[1].destination = (scratch.path() / "port2.prn").string();
    config.printers[1].fault_status = 0x20;
    // Two bytes pass, the third meets the fault, and since the fault count is 1 the repeated 'c'
    // goes through.
    config.printers[1].fault_after_bytes = 2;
    config.printers[1].fault_count = 1;
    TestMachine m(config);
    // The mask 0x29 keeps time-out (0x01), I/O error (0x08) and out of paper (0x20), leaving aside
    // the other status bits.
    EXPECT_EQ(pc::system_bios::print_character(0, 'x') & 0x29, 0x01);
    EXPECT_EQ(pc::system_bios::print_character(1, 'a') & 0x29, 0);
    EXPECT_EQ(pc::system_bios::print_character(1, 'b') & 0x29, 0);
    EXPECT_EQ(pc::system_bios::print_character(1, 'c') & 0x29, 0x20);
    EXPECT_EQ(pc::system_bios::print_character(1, 'c') & 0x29, 0);
}

// A print command that stops reading (here one that never reads) is a printer with
// an I/O error, never the end of the whole process by SIGPIPE. More than a pipe holds
// is sent, so the write meets the closed pipe whatever the timing.
TEST(Machine, APrintCommandThatStopsReadingIsAPrinterError) {
    machine::MachineConfig config;
    config.printers[2].target = machine::PrinterConfig::Target::command;
    config.printers[2].destination = "exec 0<&-";
    uint8_t status = 0;
    {
        TestMachine m(config);
        // Stops at the first error bit; the cap keeps the test finite if none appears.
        for (int i = 0; i < 400000 && (status & 0x29) == 0; ++i)
            status = pc::system_bios::print_character(2, i % 100 == 99 ? 0x0C : 'x');
        // These results are not stored, so the final check sees the status that ended the loop.
        for (int i = 0; i < 10; ++i) pc::system_bios::print_character(2, 'y');  // still alive, still failing
    }
    EXPECT_EQ(status & 0x29, 0x08);
}

TEST(Machine, SetModeClearsAndEgaPlanesFollowTheGraphicsController) {
    TestMachine m;
    pc::video_bios::set_mode(0x0D);
    EXPECT_EQ(pc::peek8(pc::bda::video_mode), 0x0D);
    auto& planes = m.pc().video().state().planes;
    // Map mask: only planes 0 and 2.
    pc::out8(0x3C4, 2);
    pc::out8(0x3C5, 0x05);
    pc::poke8({0xA000, 10}, 0xF0);
    EXPECT_EQ(planes[0][10], 0xF0);
    EXPECT_EQ(planes[1][10], 0x00);
    EXPECT_EQ(planes[2][10], 0xF0);
    // XOR with set/reset through a one-bit mask, after loading the latches.
    pc::out8(0x3C5, 0x0F);
    // Graphics controller registers are set as index and value pairs: bit mask 0x80 (leftmost
    // pixel), function XOR, then set/reset and its enable for all four planes.
    pc::out8(0x3CE, 8);
    pc::out8(0x3CF, 0x80);
    pc::out8(0x3CE, 3);
    pc::out8(0x3CF, 0x18);
    pc::out8(0x3CE, 0);
    pc::out8(0x3CF, 0x0F);
    pc::out8(0x3CE, 1);
    pc::out8(0x3CF, 0x0F);
    // The read fills the latches, and the written byte itself is ignored because set/reset
    // supplies the data. Bit 7 is inverted and the rest comes from the latches: plane 0 goes from
    // 0xF0 to 0x70, plane 1 from 0x00 to 0x80.
    pc::poke8({0xA000, 10}, pc::peek8({0xA000, 10}));
    EXPECT_EQ(planes[0][10], 0x70);
    EXPECT_EQ(planes[1][10], 0x80);
    EXPECT_EQ(planes[3][10], 0x80);
    pc::video_bios::set_mode(3);
    // A cleared text cell is a space (0x20) with attribute 7, not zero.
    EXPECT_EQ(pc::peek16({0xB800, 0}), 0x0720);
}

TEST(Machine, AClickBetweenTwoStatusReadsIsSeenByTheNextOne) {
    struct Case {
        const char* name;
        uint8_t held_before;
        std::vector<uint8_t> changes;  // button masks arriving between two reads
        std::vector<uint16_t> reads;   // what the reads after them show
    } cases[] = {
        {"press and release", 0, {1, 0}, {1, 0}},
        {"release and press again", 1, {0, 1}, {0, 1}},
        {"press held", 0, {2}, {2, 2}},
        {"right tapped while left held", 1, {3, 1}, {3, 1}},
        {"nothing", 1, {}, {1, 1}},
    };
    for (const Case& c : cases) {
        TestMachine m;
        pc::mouse_driver::reset();
        m.host().input.push_back(machine::Buttons{c.held_before});
        // Uses up the starting state, so the reads checked below begin with the changes.
        pc::mouse_driver::read_status();
        for (const uint8_t mask : c.changes) m.host().input.push_back(machine::Buttons{mask});
        // Each read takes one queued change, and once none are left the last state repeats.
        // Showing just the newest state would turn a press and release into 0, 0 and lose the
        // click.
        for (size_t i = 0; i < c.reads.size(); ++i)
            EXPECT_EQ(pc::mouse_driver::read_status().buttons, c.reads[i]) << c.name << ", read " << i + 1;
    }
}

}  // namespace
