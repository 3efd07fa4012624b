// terminal_test.cpp: the real program in a terminal (tmux): its screens and colours
// are the headless host's for the same keys and clicks; Ctrl+C asks "Quit?"; stop
// signals, a crash, Ctrl+Z and fg, and a terminal too small all leave the terminal as it was;
// the speaker sounds locally, not over SSH; without a terminal a clear message.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "machine/display/palette.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux_session.h"

namespace {

using test_support::ProgramRun;
using test_support::TmuxSession;
namespace fs = std::filesystem;

constexpr int columns = 84, rows = 27;  // larger than the screen: it is centred
constexpr int left = 2, top = 1;

std::string command_in(const ProgramRun& run, const std::string& arguments = "") {
    return "cd '" + run.root().string() + "' && COLORTERM=truecolor " + TANGLOO_EXECUTABLE + " --terminal --dir c " +
           arguments + " 2>stderr.txt; echo $? > exit.txt";
}

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether the pane shows the headless screen at the centre, in its colours; at most
// one cell (the mouse pointer's) has its attribute turned over by 77h.
bool shows(TmuxSession& tmux, const std::vector<std::string>& screen, const test_support::Cells& cells, std::string* why = nullptr) {
    const auto pane = tmux.cells();
    if (int(pane.size()) < top + 25) return false;
    int pointer_cells = 0;
    for (int r = 0; r < 25; ++r) {
        const auto& line = pane[size_t(top + r)];
        // The headless line, cell by cell (UTF-8 characters).
        std::vector<std::string> glyphs;
        for (size_t i = 0; i < screen[size_t(r)].size();) {
            const auto lead = static_cast<unsigned char>(screen[size_t(r)][i]);
            const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            glyphs.push_back(screen[size_t(r)].substr(i, length));
            i += length;
        }
        for (int c = 0; c < 80; ++c) {
            const size_t at = size_t(left + c);
            const test_support::PaneCell cell = at < line.size() ? line[at] : test_support::PaneCell{};
            if (cell.glyph != glyphs[size_t(c)]) {
                if (why) *why = "row " + std::to_string(r) + " column " + std::to_string(c) + ": '" + cell.glyph + "'";
                return false;
            }
            auto matches = [&](uint8_t attribute) {
                return cell.foreground == machine::text_palette[attribute & 0x0F] &&
                       cell.background == machine::text_palette[(attribute >> 4) & 0x07];
            };
            const uint8_t attribute = cells.attr(c, r);
            if (matches(attribute)) continue;
            if (matches(uint8_t(attribute ^ 0x77)) && ++pointer_cells == 1) continue;
            if (why) *why = "colours of row " + std::to_string(r) + " column " + std::to_string(c);
            return false;
        }
    }
    return true;
}

bool same_cells(const std::vector<std::vector<test_support::PaneCell>>& a, const std::vector<std::vector<test_support::PaneCell>>& b) {
    auto same = [](const test_support::PaneCell& x, const test_support::PaneCell& y) {
        return x.glyph == y.glyph && x.foreground == y.foreground && x.background == y.background;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](const auto& x, const auto& y) { return std::equal(x.begin(), x.end(), y.begin(), y.end(), same); });
}

struct ScreenCase {
    const char* name;
    std::vector<std::string> keys;  // tmux key names, or raw bytes when they start with ESC
    const char* script;             // the same input for the headless host
};

TEST(TerminalHost, ScreensAndColoursAreTheHeadlessHosts) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const ScreenCase cases[] = {
        {"keys", {"Down", "Down", "Enter"}, "key Down\nkey Down\nkey Enter\nidle\nwait 40\n"},
        // A click on "Huecrack Menu" (column 30, row 10 of the screen): SGR reports are
        // 1-based and count from the terminal's corner.
        {"click", {"\x1B[<0;33;12M", "\x1B[<0;33;12m"}, "click 30 10\nidle\nwait 40\n"},
        {"keypad-and-function-keys", {"\x1BOr", "\x1B[B", "\x1B[11~"}, "key Down\nkey Down\nkey F1\nidle\nwait 40\n"},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun headless(std::string("terminal-headless-") + c.name);
        ASSERT_EQ(headless.run(std::string("idle\nwait 40\n") + c.script + "screen s.txt\ncells c.bin\n"), 0) << headless.errors();
        const auto screen = test_support::read_screen(headless, "s.txt");
        const auto cells = test_support::read_cells(headless, "c.bin");

        ProgramRun played(std::string("terminal-played-") + c.name);
        TmuxSession tmux(std::string("screens-") + std::to_string(&c - cases), columns, rows);
        tmux.start(command_in(played));
        ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; }))
            << tmux.text();
        tmux.wait_until([] { return false; }, std::chrono::seconds(2));  // the title screen's effect has run
        for (const std::string& key : c.keys) {
            if (key[0] == '\x1B') tmux.bytes(key);
            else tmux.keys({key});
        }
        std::string why;
        EXPECT_TRUE(tmux.wait_until([&] { return shows(tmux, screen, cells, &why); })) << why << "\n" << tmux.text();
    }
}

TEST(TerminalHost, CtrlCAsksQuitNoGoesOnYesEndsAndGivesTheTerminalBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ProgramRun played("terminal-ctrl-c");
    TmuxSession tmux("ctrl-c", 80, 25);
    tmux.start(command_in(played));
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.format("#{alternate_on}#{mouse_sgr_flag}#{mouse_any_flag}") == "111"; }));
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; }));
    tmux.wait_until([] { return false; }, std::chrono::seconds(2));  // the title screen's effect has run
    tmux.keys({"Down"});
    tmux.wait_until([] { return false; }, std::chrono::seconds(1));
    const auto menu = tmux.cells();  // with the highlight on its first item
    auto asking = [&] { return tmux.text().find("Are you sure?") != std::string::npos; };
    // A second Ctrl+C while the question is open asks nothing more: one N answers both.
    tmux.keys({"C-c"});
    ASSERT_TRUE(tmux.wait_until(asking)) << tmux.text();
    tmux.keys({"C-c"});
    tmux.wait_until([] { return false; }, std::chrono::seconds(1));
    tmux.keys({"n"});
    EXPECT_TRUE(tmux.wait_until([&] { return same_cells(tmux.cells(), menu); })) << tmux.text();
    EXPECT_FALSE(played.exists("exit.txt"));
    tmux.keys({"C-c"});
    ASSERT_TRUE(tmux.wait_until(asking)) << tmux.text();
    tmux.keys({"y"});
    ASSERT_TRUE(tmux.wait_until([&] { return played.exists("exit.txt"); })) << tmux.text();
    EXPECT_EQ(file_text(played.root() / "exit.txt"), "0\n");
    EXPECT_TRUE(played.exists("c/HISCORES")) << "the program's own shutdown wrote the high scores";
    EXPECT_EQ(tmux.format("#{alternate_on}#{mouse_sgr_flag}#{mouse_any_flag}#{cursor_flag}"), "0001");
    EXPECT_EQ(file_text(played.root() / "stderr.txt").find("ALSA"), std::string::npos);
}

TEST(TerminalHost, SignalsAndCrashesGiveTheTerminalBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* name;
        int signal;
        bool saves;  // the program ends through its shutdown
    };
    // SIGINT from kill is a program's, not a player's: it ends as SIGTERM does.
    const Case cases[] = {{"int", SIGINT, true}, {"term", SIGTERM, true}, {"hup", SIGHUP, true}, {"segv", SIGSEGV, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun played(std::string("terminal-signal-") + c.name);
        TmuxSession tmux(std::string("signal-") + c.name, 80, 25);
        tmux.start(command_in(played));
        ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; }));
        const std::string pid = tmux.format("#{pane_pid}");
        // The pane's shell runs tangloo as its child.
        std::system(("pkill -" + std::to_string(c.signal) + " -P " + pid + " -x tangloo").c_str());
        ASSERT_TRUE(tmux.wait_until([&] { return played.exists("exit.txt"); })) << tmux.text();
        EXPECT_EQ(played.exists("c/HISCORES"), c.saves);
        EXPECT_EQ(tmux.format("#{alternate_on}#{mouse_sgr_flag}#{mouse_any_flag}#{cursor_flag}"), "0001");
    }
}

TEST(TerminalHost, TooSmallANoticeThenTheScreenOnceEnlarged) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ProgramRun played("terminal-small");
    TmuxSession tmux("small", 70, 20);
    tmux.start(command_in(played));
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("at least 80 x 25") != std::string::npos; })) << tmux.text();
    EXPECT_NE(tmux.text().find("70 x 20"), std::string::npos);
    tmux.resize(90, 25);
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; })) << tmux.text();
    EXPECT_EQ(tmux.text().find("at least"), std::string::npos);
    // Centred: five blank columns left of the backdrop's first row.
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.text().substr(0, 11) == "     \xE2\x96\x92\xE2\x96\x92"; })) << tmux.text();
}

// Behind the notice the program's "Quit?" could not be seen: Ctrl+C ends the game
// there as a confirmed Yes does, and the notice says so. Other keys act on nothing.
TEST(TerminalHost, TooSmallCtrlCQuitsAsAConfirmedYesDoes) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ProgramRun played("terminal-small-quit");
    TmuxSession tmux("small-quit", 60, 20);
    tmux.start(command_in(played));
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Ctrl+C to quit") != std::string::npos; })) << tmux.text();
    tmux.wait_until([] { return false; }, std::chrono::seconds(2));  // the program is at its main menu
    // The main menu's Quit and its Yes, unseen: on a screen to be seen they end the game.
    for (const char* key : {"Space", "q", "q", "y"}) {
        tmux.keys({key});
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    EXPECT_FALSE(played.exists("exit.txt")) << "keys behind the notice ended the game";
    tmux.keys({"C-c"});
    ASSERT_TRUE(tmux.wait_until([&] { return played.exists("exit.txt"); }, std::chrono::seconds(10))) << tmux.text();
    EXPECT_EQ(file_text(played.root() / "exit.txt"), "0\n");
    EXPECT_TRUE(played.exists("c/HISCORES")) << "the program's own shutdown wrote the high scores";
    EXPECT_EQ(tmux.format("#{alternate_on}#{mouse_sgr_flag}#{mouse_any_flag}#{cursor_flag}"), "0001");
}

TEST(TerminalHost, CtrlZGivesTheShellTheTerminalAndFgTakesItBack) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ProgramRun played("terminal-suspend");
    TmuxSession tmux("suspend", 80, 25);
    tmux.start("PS1='$ ' exec bash --norc --noprofile -i");
    // One simple command: a list would go on to its next command once tangloo stops.
    tmux.keys({"cd '" + played.root().string() + "'", "Enter"});
    tmux.keys({std::string(TANGLOO_EXECUTABLE) + " --terminal --dir c 2>stderr.txt", "Enter"});
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; })) << tmux.text();
    const auto settle = [&tmux] { tmux.wait_until([] { return false; }, std::chrono::seconds(2)); };
    settle();  // the title screen's effect has run
    tmux.keys({"C-z"});
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.format("#{alternate_on}#{mouse_any_flag}") == "00"; })) << tmux.text();
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Stopped") != std::string::npos; })) << tmux.text();
    tmux.keys({"fg", "Enter"});
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.format("#{alternate_on}#{mouse_any_flag}") == "11"; })) << tmux.text();
    ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; })) << tmux.text();
    settle();
    tmux.keys({"Down", "Down", "Enter"});  // the program runs on and hears its keys: the Jigsaw menu
    EXPECT_TRUE(tmux.wait_until([&] { return tmux.text().find("Set Difficulty") != std::string::npos; })) << tmux.text();
}

#ifdef TANGLOO_WINDOW_SDL
// SDL's disk driver stands in for a sound card: what would be heard lands in a file.
TEST(TerminalHost, TheSpeakerPlaysLocallyAndIsSilentOverSsh) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    for (const bool over_ssh : {false, true}) {
        SCOPED_TRACE(over_ssh ? "over SSH" : "local");
        ProgramRun played(over_ssh ? "terminal-sound-ssh" : "terminal-sound-local");
        const auto sound_file = played.root() / "sound.raw";
        TmuxSession tmux(over_ssh ? "sound-ssh" : "sound-local", 80, 25);
        tmux.start("cd '" + played.root().string() + "' && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + sound_file.string() + "' " +
                   (over_ssh ? "SSH_CONNECTION='10.0.0.1 50000 10.0.0.2 22' " : "") + TANGLOO_EXECUTABLE +
                   " --terminal --dir c 2>stderr.txt");
        ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Tangloo Main Menu") != std::string::npos; }));
        tmux.wait_until([] { return false; }, std::chrono::seconds(2));
        // Leapstone's new game plays its tune.
        tmux.keys({"l", "l"});
        ASSERT_TRUE(tmux.wait_until([&] { return tmux.text().find("Leapstone Menu") != std::string::npos; })) << tmux.text();
        tmux.keys({"p", "p"});
        tmux.wait_until([] { return false; }, std::chrono::seconds(2));
        tmux.keys({"n"});
        const auto heard = [&] {
            const std::string samples = file_text(sound_file);
            return std::count_if(samples.begin(), samples.end(), [](char c) { return c != 0; }) > 1000;
        };
        if (over_ssh) {
            tmux.wait_until([] { return false; }, std::chrono::seconds(4));
            EXPECT_FALSE(fs::exists(sound_file)) << "no sound device is even opened";
        } else {
            EXPECT_TRUE(tmux.wait_until(heard)) << tmux.text();
        }
        EXPECT_EQ(file_text(played.root() / "stderr.txt").find("ALSA"), std::string::npos);
    }
}
#endif

TEST(TerminalHost, WithoutATerminalAClearMessage) {
    if (std::system("command -v setsid >/dev/null 2>&1") != 0) GTEST_SKIP() << "setsid is not installed";
    ProgramRun run("terminal-none");
    // A new session has no controlling terminal, and standard input is no terminal.
    const std::string command = "setsid " + std::string(TANGLOO_EXECUTABLE) + " --terminal --dir '" + run.game_dir().string() +
                                "' </dev/null >/dev/null 2>'" + (run.root() / "err.txt").string() + "'; echo $? >'" +
                                (run.root() / "exit.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(file_text(run.root() / "exit.txt"), "1\n");
    EXPECT_NE(file_text(run.root() / "err.txt").find("tangloo: no terminal to play in"), std::string::npos);
}

}  // namespace
