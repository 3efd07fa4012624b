// terminal_xterm_test_posix.cpp: the terminal host in a plain xterm (TERM=xterm, whose
// terminfo says 8 colours) under an X server of the test's own: the main menu comes
// out in the 16 text colours or their nearest, each one the headless shot has, none
// merged with another. Skipped where xterm, Xvfb, xwd, ImageMagick or netpbm is missing.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "machine/display/palette.h"
#include "tests/support/program_run.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/x_display_posix.h"

namespace {

namespace fs = std::filesystem;

struct Nearest {
    size_t index = 0;  // of the 16 text colours
    int off = 0;       // the largest difference of a channel
};

Nearest nearest_text_colour(const uint8_t* rgb) {
    Nearest best{0, 256};
    for (size_t i = 0; i < 16; ++i) {
        const uint32_t c = machine::text_palette[i];
        const int off = std::max({std::abs(int(rgb[0]) - int(c >> 16 & 0xFF)), std::abs(int(rgb[1]) - int(c >> 8 & 0xFF)),
                                  std::abs(int(rgb[2]) - int(c & 0xFF))});
        if (off < best.off) best = {i, off};
    }
    return best;
}

// The text colours a picture shows (each on more than a few pixels) and the largest
// difference of any pixel from the text colour nearest to it; `border` pixels at the
// edges are left out.
struct ColoursShown {
    std::set<size_t> colours;
    int worst_off = 0;
};

ColoursShown colours_shown(const test_support::Picture& picture, int border) {
    std::map<size_t, int> pixels;
    ColoursShown shown;
    for (int y = border; y < picture.height - border; ++y)
        for (int x = border; x < picture.width - border; ++x) {
            const Nearest n = nearest_text_colour(&picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3]);
            ++pixels[n.index];
            shown.worst_off = std::max(shown.worst_off, n.off);
        }
    for (const auto& [index, count] : pixels)
        if (count > 8) shown.colours.insert(index);
    return shown;
}

TEST(TerminalXterm, PlainXtermShowsTheMenuInTheTextColours) {
    const auto xvfb = test_support::on_path("Xvfb");
    const auto xterm = test_support::on_path("xterm");
    if (!xvfb || !xterm || !test_support::on_path("xwd") || !test_support::on_path("convert") ||
        !test_support::on_path("pngtopnm"))
        GTEST_SKIP() << "needs xterm, Xvfb, xwd, ImageMagick and netpbm (scripts/install-deps.sh --tests)";

    test_support::ProgramRun headless("terminal_xterm");
    ASSERT_EQ(headless.run("wait 60\nidle\nshot menu.png\n", {"--no-mouse"}), 0) << headless.errors();
    const test_support::ScratchDirectory scratch("terminal_xterm_window");
    const ColoursShown wanted = colours_shown(
        test_support::read_picture("pngtopnm '" + (headless.root() / "menu.png").string() + "'", scratch.path()), 0);
    ASSERT_GE(wanted.colours.size(), 5u);

    const test_support::VirtualDisplay display(*xvfb, scratch.path() / "xvfb.log");
    ASSERT_FALSE(display.name().empty());
    const test_support::DesktopEnvironment desktop(display.name());
    const fs::path game = scratch.path() / "game";
    fs::create_directories(game);
    // xterm's own TERM, and nothing in the environment that tells of more colours.
    const pid_t terminal = test_support::spawn(
        {xterm->string(), "-geometry", "80x25", "-tn", "xterm", "-T", "tangloo-in-xterm", "-e", "env", "-u", "COLORTERM",
         "SDL_AUDIODRIVER=dummy", TANGLOO_EXECUTABLE, "--terminal", "--dir", game.string(), "--no-mouse"},
        scratch.path() / "xterm.log");
    ASSERT_GT(terminal, 0);

    // Grabs the terminal until it shows every colour of the menu (after the title).
    const std::string grab =
        "xwd -silent -name tangloo-in-xterm -display " + display.name() + " 2>/dev/null | convert xwd:- ppm:-";
    ColoursShown shown;
    test_support::Picture picture;
    for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         shown.colours != wanted.colours && std::chrono::steady_clock::now() < give_up;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        picture = test_support::read_picture(grab, scratch.path());
        shown = colours_shown(picture, 2);  // xterm's inner border is its own background
    }
    kill(terminal, SIGTERM);
    test_support::wait_for(terminal);
    ASSERT_GT(picture.width, 0) << "no picture of the terminal";
    EXPECT_EQ(shown.colours, wanted.colours) << "the text colours of the menu, each distinct";
    // The 256-colour palette's nearest lie within 10 of each text colour; most of
    // xterm's own first 16 lie 35 to 120 away from the text colours they stand for.
    EXPECT_LE(shown.worst_off, 16) << "a colour far from every text colour";
}

}  // namespace
