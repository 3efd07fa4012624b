// terminal_host_test.cpp: the terminal's side of the machine: pictures handed over
// once each, and none once the program is on its way out.
#include <gtest/gtest.h>

#include <memory>

#include "hosts/terminal/terminal_host.h"

namespace {

TEST(TerminalHost, EachNewPictureIsHandedOverOnceAndNoneOnceTheProgramIsEnding) {
    int wakes = 0;
    terminal::TerminalHost host([&wakes] { ++wakes; }, {});
    auto video = std::make_unique<machine::VideoState>();
    video->bios_mode = 3;
    const machine::DisplaySnapshot snapshot{video.get(), {}, 1};
    host.present(snapshot);
    host.present(snapshot);  // the same picture: nothing more to send
    EXPECT_EQ(wakes, 1);
    terminal::ShownPicture picture;
    ASSERT_TRUE(host.take_picture(picture));
    EXPECT_FALSE(host.take_picture(picture));

    host.program_ending();
    video->memory[0xB8000 - machine::video_memory_base] = 'X';
    host.present(snapshot);
    EXPECT_FALSE(host.take_picture(picture)) << "the way out is for nobody's eyes";
    EXPECT_EQ(wakes, 1);
}

}  // namespace
