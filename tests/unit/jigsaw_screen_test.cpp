// jigsaw_screen_test.cpp: the Jigsaw's picture screens on a test machine, on every
// adapter: the buffer always holding the picture in the map's arrangement, the
// finished view, tidying pieces home, the play screen's outlines, keys and mouse,
// and the scramble's stopping rules.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "games/jigsaw/jigsaw_difficulty.h"
#include "games/jigsaw/jigsaw_graphics.h"
#include "games/jigsaw/jigsaw_outline.h"
#include "games/jigsaw/jigsaw_pieces.h"
#include "games/jigsaw/jigsaw_play.h"
#include "games/jigsaw/jigsaw_scramble.h"
#include "games/jigsaw/jigsaw_screens.h"
#include "graphics/picture.h"
#include "graphics/video_adapter.h"
#include "machine/display/frame.h"
#include "services/random.h"
#include "tests/support/test_machine.h"
#include "ui/input.h"

namespace {

using jigsaw::Cell;
using jigsaw::JigsawPuzzle;
using graphics::VideoAdapter;

constexpr VideoAdapter all_adapters[] = {VideoAdapter::hercules, VideoAdapter::cga, VideoAdapter::ega,
                                         VideoAdapter::tandy, VideoAdapter::vga};

int colours_of(VideoAdapter a) {
    switch (a) {
    case VideoAdapter::hercules: return 2;
    case VideoAdapter::cga: return 4;
    case VideoAdapter::vga: return 256;
    default: return 16;
    }
}

machine::MachineConfig config_for(VideoAdapter a) {
    machine::MachineConfig config;
    config.adapter = static_cast<machine::AdapterKind>(a);
    return config;
}

// The picture shown on one adapter, one pixel per byte: what the rectangles must hold.
using Pixels = std::vector<uint8_t>;

class JigsawScreen : public ::testing::TestWithParam<VideoAdapter> {
protected:
    JigsawScreen() : m_(config_for(GetParam())) {
        graphics::select_adapter(GetParam());
        // Pseudo-random pixels, so every rectangle of every grid differs from every other.
        uint32_t s = 99;
        original_.resize(64000);
        for (auto& p : original_) {
            s = s * 1103515245u + 12345u;
            p = uint8_t((s >> 16) % unsigned(colours_of(GetParam())));
        }
        graphics::Picture& pic = graphics::picture();
        std::copy(original_.begin(), original_.end(), pic.pixels.begin());
        for (size_t i = 0; i < 256; ++i) {
            pic.palette[3 * i] = uint8_t(i & 63);
            pic.palette[3 * i + 1] = uint8_t(i >> 2);
            pic.palette[3 * i + 2] = uint8_t((i * 5) & 63);
        }
        graphics::pack_for_adapter(pic, GetParam());
        jigsaw::enter_graphics();
        jigsaw::show_picture(true);
        // As Play does: the driver reset for the graphics screen, the pointer kept on the picture.
        ui::mouse_reset();
        jigsaw::fit_pointer_to_picture();
    }

    // The buffer unpacked to one pixel per byte.
    Pixels buffer() const {
        Pixels out(64000);
        const size_t row = graphics::packed_row_bytes(GetParam());
        for (size_t y = 0; y < 200; ++y)
            graphics::unpack_row(GetParam(), graphics::picture().pixels.data() + y * row, out.data() + y * 320);
        return out;
    }

    // The original picture cut up as the map says.
    Pixels arranged(const JigsawPuzzle& p) const {
        const jigsaw::Grid g = p.grid();
        Pixels out(64000);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                const Cell cell = jigsaw::cell_at_pixel(g, x, y);
                const Cell home = jigsaw::home_cell(g, jigsaw::piece_at(p, cell));
                const int sx = home.column * g.width_pixels + x % g.width_pixels;
                const int sy = home.row * g.height_pixels + y % g.height_pixels;
                out[size_t(y * 320 + x)] = original_[size_t(sy * 320 + sx)];
            }
        }
        return out;
    }

    // The picture area of the monitor as RGB.
    std::vector<uint32_t> screen() {
        const machine::Frame f = machine::render_display(m_.pc().video().state());
        const bool herc = GetParam() == VideoAdapter::hercules;
        std::vector<uint32_t> out(64000);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                out[size_t(y * 320 + x)] = f.pixels[size_t((y + (herc ? 72 : 0)) * f.width + x + (herc ? 200 : 0))];
        return out;
    }

    // The screen as it would be with the buffer shown and nothing drawn over it.
    std::vector<uint32_t> plain_screen() {
        const machine::VideoState saved = m_.pc().video().state();
        jigsaw::show_picture(false);
        auto plain = screen();
        m_.pc().video().state() = saved;
        return plain;
    }

    // Picture pixels where the screen differs from the plain buffer.
    std::set<std::pair<int, int>> marked() {
        const auto now = screen();
        const auto plain = plain_screen();
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < 64000; ++i)
            if (now[size_t(i)] != plain[size_t(i)]) out.insert({i % 320, i / 320});
        return out;
    }

    static std::set<std::pair<int, int>> outlines(const jigsaw::Grid& g, std::initializer_list<Cell> cells) {
        std::set<std::pair<int, int>> out;
        for (const Cell& c : cells) jigsaw::for_each_outline_pixel(g, c, [&](int x, int y) { out.insert({x, y}); });
        return out;
    }

    // Driver coordinates of a picture pixel.
    machine::PointerAtDriver at(int x, int y) const {
        if (GetParam() == VideoAdapter::hercules) return {uint16_t(200 + x), uint16_t(72 + y)};
        return {uint16_t(2 * x), uint16_t(y)};
    }

    test_support::TestMachine m_;
    Pixels original_;
};

TEST_P(JigsawScreen, BufferFollowsTheMapAndTheViewShowsItFinished) {
    JigsawPuzzle p;
    p.difficulty = 11;  // 8-pixel pieces, the narrowest
    jigsaw::reset_pieces(p);
    const auto shown_whole = screen();
    services::seed_random(7);
    for (int i = 0; i < 60; ++i) {
        const auto pair = jigsaw::choose_scramble_cells(p.grid(), services::rand15);
        jigsaw::swap_pieces(p, pair.first, pair.second);
    }
    ASSERT_FALSE(jigsaw::is_solved(p));
    EXPECT_EQ(buffer(), arranged(p));
    EXPECT_EQ(screen(), shown_whole);  // swap_pieces leaves the screen alone

    jigsaw::show_picture(false);
    EXPECT_NE(screen(), shown_whole);
    jigsaw::show_finished_picture(p);
    EXPECT_EQ(screen(), shown_whole);

    // A new grid on a loaded picture: every piece goes home first, then solved order.
    p.loaded = true;
    p.in_progress = true;
    jigsaw::change_difficulty(p, 0);
    EXPECT_EQ(p.difficulty, 0);
    EXPECT_TRUE(jigsaw::is_solved(p));
    EXPECT_FALSE(p.in_progress);
    EXPECT_EQ(buffer(), original_);
}

TEST_P(JigsawScreen, PlayWithKeysMovesOutlinesAndExchanges) {
    JigsawPuzzle p;
    p.difficulty = 4;  // 8 x 8 of 40 x 25
    jigsaw::reset_pieces(p);
    jigsaw::swap_pieces(p, {1, 0}, {1, 1});
    jigsaw::show_picture(false);
    const jigsaw::Grid g = p.grid();

    struct Step {
        std::vector<uint16_t> keys;
        std::set<std::pair<int, int>> expected;
        const char* what;
    };
    const std::vector<Step> steps = {
        {{}, outlines(g, {{0, 0}}), "start at (0, 0)"},
        {{ui::key_left, ui::key_up}, outlines(g, {{0, 0}}), "edges stop the cursor"},
        {{ui::key_right}, outlines(g, {{0, 0}, {1, 0}}), "source stays, destination moves"},
        {{0x3920}, outlines(g, {{1, 0}}), "Space makes the destination the source"},
        {{0x5032}, outlines(g, {{1, 0}, {1, 1}}), "keypad 2 moves down"},
        {{ui::key_enter}, outlines(g, {{1, 1}}), "Enter exchanges and marks the destination"},
    };
    std::deque<uint16_t> pending;
    size_t step = 0;
    std::vector<std::string> failures;
    bool checked = false;
    m_.host().on_sleep = [&](machine::SleepReason reason) {
        if (reason != machine::SleepReason::waiting_for_input) return;
        if (!pending.empty()) {
            m_.host().input.push_back(machine::KeyStroke{pending.front()});
            pending.pop_front();
            return;
        }
        if (step < steps.size()) {
            if (checked || steps[step].keys.empty()) {
                if (marked() != steps[step].expected) failures.push_back(steps[step].what);
                ++step;
                checked = false;
            }
            if (step < steps.size()) {
                pending.assign(steps[step].keys.begin(), steps[step].keys.end());
                checked = true;
                if (!pending.empty()) {
                    m_.host().input.push_back(machine::KeyStroke{pending.front()});
                    pending.pop_front();
                }
                return;
            }
        }
        m_.host().input.push_back(machine::KeyStroke{0x011B});
    };
    jigsaw::run_play_screen(p);
    EXPECT_EQ(step, steps.size());
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    EXPECT_TRUE(p.in_progress);
    EXPECT_TRUE(p.solved);
    EXPECT_EQ(buffer(), original_);
}

TEST_P(JigsawScreen, PlayWithTheMouse) {
    JigsawPuzzle p;
    p.difficulty = 2;  // 20 x 4 of 16 x 50
    jigsaw::reset_pieces(p);
    jigsaw::swap_pieces(p, {3, 1}, {17, 2});
    jigsaw::show_picture(false);
    const jigsaw::Grid g = p.grid();

    // Each step: events to deliver, then the marks expected once the program waits again.
    struct Step {
        std::vector<machine::InputEvent> events;
        std::set<std::pair<int, int>> expected;
        const char* what;
    };
    const std::vector<Step> steps = {
        {{at(3 * 16 + 5, 60), machine::Buttons{1}}, outlines(g, {{3, 1}}), "left marks the cell"},
        {{machine::Buttons{0}}, outlines(g, {{3, 1}}), "release"},
        {{at(3 * 16 + 9, 70), machine::Buttons{2}}, outlines(g, {{3, 1}}), "right on the destination does nothing"},
        {{machine::Buttons{0}, at(319, 199)}, outlines(g, {{3, 1}}), "moving alone changes nothing"},
        {{at(17 * 16 + 15, 149), machine::Buttons{2}}, outlines(g, {{17, 2}}), "right exchanges with the destination"},
        {{machine::Buttons{0}}, outlines(g, {{17, 2}}), "release after the exchange"},
    };
    size_t step = 0;
    bool delivered = false;
    bool both_down = false;
    std::vector<std::string> failures;
    m_.host().on_sleep = [&](machine::SleepReason reason) {
        if (reason != machine::SleepReason::waiting_for_input) return;
        if (delivered) {
            if (marked() != steps[step].expected) failures.push_back(steps[step].what);
            ++step;
            delivered = false;
        }
        if (step < steps.size()) {
            for (const auto& e : steps[step].events) m_.host().input.push_back(e);
            delivered = true;
            return;
        }
        // Both buttons leave; they come up once the program waits for their release.
        m_.host().input.push_back(machine::Buttons{uint8_t(both_down ? 0 : 3)});
        both_down = !both_down;
    };
    jigsaw::run_play_screen(p);
    EXPECT_EQ(step, steps.size());
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
    EXPECT_TRUE(p.solved);
    EXPECT_EQ(buffer(), original_);
}

std::string adapter_name(const ::testing::TestParamInfo<VideoAdapter>& param) {
    constexpr const char* names[] = {"Hercules", "Cga", "Ega", "Tandy", "Vga"};
    return names[int(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Adapters, JigsawScreen, ::testing::ValuesIn(all_adapters), adapter_name);

// The scramble on VGA: how many exchanges happen for each way of stopping it.
struct ScrambleRun {
    int exchanges = 0;
    uint16_t waiting_key = 0;
};

ScrambleRun run_scramble(const std::function<void(test_support::TestMachine&, int exchanges)>& on_pause,
                         uint16_t key_before) {
    test_support::TestMachine m(config_for(VideoAdapter::vga));
    graphics::select_adapter(VideoAdapter::vga);
    ui::mouse_reset();
    JigsawPuzzle p;
    p.difficulty = 0;
    jigsaw::reset_pieces(p);
    jigsaw::enter_graphics();
    jigsaw::show_picture(true);
    if (key_before != 0) m.pc().keyboard().press(machine::KeyStroke{key_before});
    ScrambleRun result;
    JigsawPuzzle before = p;
    m.host().on_sleep = [&](machine::SleepReason reason) {
        if (reason != machine::SleepReason::waiting_for_clock) return;
        if (p.piece_map != before.piece_map) {
            ++result.exchanges;
            before = p;
        }
        on_pause(m, result.exchanges);
    };
    services::seed_random(1);
    jigsaw::scramble(p);
    result.waiting_key = ui::key_ready();
    return result;
}

TEST(JigsawScramble, StopsOnAKeyOrAButtonAsLateAsTheRulesSay) {
    // A key typed before the start is dropped; a key in the third pause ends it there.
    bool typed = false;
    const ScrambleRun by_key = run_scramble(
        [&](test_support::TestMachine& m, int exchanges) {
            if (exchanges == 3 && !typed) {
                m.host().input.push_back(machine::KeyStroke{0x1970});  // 'p'
                typed = true;
            }
        },
        0x2E63);
    EXPECT_EQ(by_key.exchanges, 3);
    EXPECT_EQ(by_key.waiting_key, 0x1970);

    // A button pressed in the second pause is seen before the third exchange, which
    // still happens; the scramble stops before the fourth.
    bool pressed = false;
    const ScrambleRun by_button = run_scramble(
        [&](test_support::TestMachine& m, int exchanges) {
            if (exchanges == 2 && !pressed) {
                m.host().input.push_back(machine::Buttons{1});
                pressed = true;
            }
        },
        0);
    EXPECT_EQ(by_button.exchanges, 3);
    EXPECT_EQ(by_button.waiting_key, 0);
}

}  // namespace
