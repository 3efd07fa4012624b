// echoette_test.cpp: Echoette played through the headless host. The computer's
// sequence is learnt from the speaker: each run records a turn and hears its buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pc/ports.h"
#include "tests/support/program_run.h"

namespace {

using test_support::Cells;
using test_support::ProgramRun;
using test_support::read_cells;

const std::string enter_menu = "key E\nkey E\nidle\n";
const std::string enter_play = "key p\nkey p\nidle\n";
const char button_keys[] = "HUJNIMYBGK";
constexpr int button_hz[] = {262, 330, 196, 392, 294, 220, 440, 247, 523, 175};
struct Place {
    int column, row;
};
constexpr Place button_places[] = {{32, 14}, {37, 11}, {42, 14}, {37, 17}, {47, 11},
                                   {47, 17}, {27, 11}, {27, 17}, {22, 14}, {52, 14}};
constexpr double samples_per_tick = 44100.0 * 65536.0 / pc::pit_input_hz;

// A stretch of one steady pitch in a recording.
struct Tone {
    int button = -1;  // the button whose pitch it is, -1 for none
    double hz = 0;
    double ticks = 0;
};

// Splits a recording into its tones: runs of sound cut wherever the half-period changes.
std::vector<Tone> tones_of(const std::vector<uint8_t>& wav) {
    std::vector<int16_t> samples;
    for (size_t i = 44; i + 1 < wav.size(); i += 2) samples.push_back(int16_t(wav[i] | (wav[i + 1] << 8)));
    std::vector<Tone> tones;
    size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        // Half-periods: lengths of runs of equal sign.
        std::vector<size_t> halves;
        while (i < samples.size() && samples[i] != 0) {
            const bool high = samples[i] > 0;
            size_t n = 0;
            while (i < samples.size() && samples[i] != 0 && (samples[i] > 0) == high) ++i, ++n;
            halves.push_back(n);
        }
        // Group equal half-periods into tones: a steady pitch's half-periods lie within
        // a sample of their mean (a trill of 1000 and 900 Hz is two tones, 22 and 24.5).
        size_t k = 0;
        while (k < halves.size()) {
            size_t total = halves[k++], count = 1;
            while (k < halves.size() && std::abs(double(halves[k]) - double(total) / double(count)) <= 1.0)
                total += halves[k++], ++count;
            Tone tone;
            tone.ticks = double(total) / samples_per_tick;
            tone.hz = count > 2 ? 44100.0 * double(count) / (2.0 * double(total)) : 0;
            for (int b = 0; b < 10; ++b)
                if (std::abs(tone.hz - button_hz[b]) < button_hz[b] * 0.02) tone.button = b;
            tones.push_back(tone);
        }
    }
    return tones;
}

// The tones of at least `min_ticks` ticks.
std::vector<Tone> long_tones(const std::vector<uint8_t>& wav, double min_ticks) {
    std::vector<Tone> tones;
    for (const Tone& t : tones_of(wav))
        if (t.ticks >= min_ticks) tones.push_back(t);
    return tones;
}

// A press, held long enough for the button to go dark, and whatever turn follows it.
std::string press(int button) { return std::string("key ") + button_keys[button] + "\nwait 8\nidle\n"; }

// Keys that repeat the first `count` buttons of the sequence.
std::string answers(const std::vector<int>& sequence, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += press(sequence[i]);
    return s;
}

// From the play screen: a new game and `turns` turns answered correctly, the audio of
// the last turn played recorded in turn.wav. The recording begins with the last
// answer: two answers of one button follow without a gap and sound as one long tone.
std::string game_script(const std::vector<int>& sequence, size_t turns) {
    std::string s = turns == 0 ? "audio turn.wav\nkey e\nidle\n" : "key e\nidle\n";
    for (size_t t = 1; t <= turns; ++t) {
        if (t < turns) {
            s += answers(sequence, t);
            continue;
        }
        s += answers(sequence, t - 1) + "audio turn.wav\n" + press(sequence[t - 1]);
    }
    return s + "audio rest.wav\n";
}

// Learns the sequence of the game the script starts, one run per turn: the new
// button of a turn is the last tone the computer plays.
std::vector<int> learn_sequence(const std::string& before_game, size_t turns) {
    std::vector<int> sequence;
    for (size_t t = 0; t < turns; ++t) {
        ProgramRun run("echoette-learn");
        EXPECT_EQ(run.run(before_game + game_script(sequence, t)), 0) << run.errors();
        const auto computer = long_tones(run.read_file("turn.wav"), 15);
        if (computer.size() != t + 1) {
            ADD_FAILURE() << "turn " << t + 1 << ": " << computer.size() << " tones of the computer";
            return sequence;
        }
        for (size_t k = 0; k < t; ++k) EXPECT_EQ(computer[k].button, sequence[k]) << "turn " << t + 1;
        if (computer.back().button < 0) {
            ADD_FAILURE() << "a tone of " << computer.back().hz << " Hz";
            return sequence;
        }
        sequence.push_back(computer.back().button);
    }
    return sequence;
}

std::string count_panel(const Cells& c) { return c.text(67, 3, 5); }
std::string delay_panel(const Cells& c) { return c.text(67, 5, 5); }
bool lit(const Cells& c, int button) {
    return c.attr(button_places[button].column + 2, button_places[button].row + 1) != 0x0F;
}
bool high_scores_shown(const Cells& c) { return c.text(29, 7, 20) == "Echoette High Scores"; }

int other_button(int button) { return (button + 1) % 4; }

bool failure_tune_in(const std::vector<uint8_t>& wav) {
    for (const Tone& t : tones_of(wav))
        if (std::abs(t.hz - 1000) < 20) return true;
    return false;
}

TEST(EchoetteProgram, TurnsGrowTheLimitReachesItsFloorAndTimeRunsOut) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 10);
    ASSERT_EQ(sequence.size(), 10u);
    for (int b : sequence) EXPECT_LT(b, 4);

    ProgramRun run("echoette-floor");
    std::string script = before + "key e\nidle\ncells t1.bin\n";
    for (size_t t = 1; t < 10; ++t) script += answers(sequence, t) + "cells t" + std::to_string(t + 1) + ".bin\n";
    // The ninth turn reached the floor of 54 ticks and the tenth stays there: not over
    // after 52 ticks, over after 56.
    script += "wait 52\nidle\ncells before.bin\nwait 4\nidle\ncells after.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    for (int t = 1; t <= 10; ++t) {
        const Cells c = read_cells(run, "t" + std::to_string(t) + ".bin");
        EXPECT_EQ(count_panel(c), (std::to_string(t) + "    ").substr(0, 5)) << "turn " << t;
        // 90 - 4t ticks in whole seconds: 4 up to the fourth turn, then 3.
        EXPECT_EQ(delay_panel(c), t <= 4 ? "4    " : "3    ") << "turn " << t;
        EXPECT_EQ(c.text(4, 4, 11), "In Progress");
    }
    EXPECT_FALSE(high_scores_shown(read_cells(run, "before.bin")));
    // Too slow in the tenth turn: nine sequences were repeated.
    const Cells after = read_cells(run, "after.bin");
    ASSERT_TRUE(high_scores_shown(after));
    EXPECT_EQ(after.text(50, 9, 1), "9");
    EXPECT_EQ(after.attr(29, 9), 0x3F);  // the name is being typed in the first place
    EXPECT_EQ(after.attr(28, 9), 0x0F);  // under the cursor
}

TEST(EchoetteProgram, AWrongButtonEndsTheGameAndTheScoreIsTheTurnsBeforeIt) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 3);
    ASSERT_EQ(sequence.size(), 3u);

    // Wrong in the third turn: two sequences repeated.
    ProgramRun run("echoette-wrong");
    std::string script = before + "key e\nidle\n" + answers(sequence, 1) + answers(sequence, 2) + answers(sequence, 2) +
                         "audio end.wav\nkey " + button_keys[other_button(sequence[2])] + "\nidle\n" +
                         "cells entry.bin\ntype ADA\nkey Enter\nidle\naudio quiet.wav\ncells play.bin\n" +
                         "key q\nidle\nkey i\nkey i\nidle\ncells table.bin\nkey Enter\nidle\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Cells entry = read_cells(run, "entry.bin");
    ASSERT_TRUE(high_scores_shown(entry));
    EXPECT_EQ(entry.text(50, 9, 1), "2");
    // The game over: the failure tune, then the sequence shown again at the replay's pace.
    EXPECT_TRUE(failure_tune_in(run.read_file("end.wav")));
    const auto replay = long_tones(run.read_file("end.wav"), 8.5);
    ASSERT_EQ(replay.size(), 3u);  // 78 / 8 = 9 ticks each
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(replay[i].button, sequence[i]);
        EXPECT_NEAR(replay[i].ticks, 9, 0.5);
    }
    const Cells play = read_cells(run, "play.bin");
    EXPECT_EQ(count_panel(play), "3    ");
    const Cells table = read_cells(run, "table.bin");
    ASSERT_TRUE(high_scores_shown(table));
    EXPECT_EQ(table.text(28, 9, 3), "ADA");
    EXPECT_EQ(table.text(50, 9, 1), "2");
    EXPECT_EQ(table.text(50, 10, 1), "0");
}

TEST(EchoetteProgram, AFailedFirstTurnEntersNoScore) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 1);
    ASSERT_EQ(sequence.size(), 1u);
    ProgramRun run("echoette-first");
    ASSERT_EQ(run.run(before + "key e\nidle\nkey " + button_keys[other_button(sequence[0])] +
                      "\nidle\nwait 300\nidle\ncells c.bin\n"),
              0)
        << run.errors();
    const Cells c = read_cells(run, "c.bin");
    EXPECT_FALSE(high_scores_shown(c));
    EXPECT_EQ(count_panel(c), "1    ");
}

TEST(EchoetteProgram, KeysDuringTheSequenceAndButtonsOutOfPlayDoNothing) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 1);
    ASSERT_EQ(sequence.size(), 1u);
    ProgramRun run("echoette-ignored");
    // Every button key typed while the computer plays; then G and K, beyond four buttons.
    const std::string script = before + "key e\nkey H\nkey U\nkey J\nkey N\nidle\nwait 3\nidle\ncells first.bin\n" +
                               "key G\nkey K\nidle\ncells beyond.bin\nwait 10\nidle\n" + answers(sequence, 1) +
                               "cells second.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    const Cells first = read_cells(run, "first.bin");
    EXPECT_EQ(count_panel(first), "1    ");
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(lit(first, b));
    const Cells beyond = read_cells(run, "beyond.bin");
    EXPECT_EQ(beyond.ch(24, 15), ' ');  // no G button is drawn in a four-button game
    for (int b = 0; b < 4; ++b) EXPECT_FALSE(lit(beyond, b));
    // The game went on: the second turn was played.
    EXPECT_EQ(count_panel(read_cells(run, "second.bin")), "2    ");
}

TEST(EchoetteProgram, AReplayShowsTheSequenceAgainAndEndsTheGameWithoutAScore) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 2);
    ASSERT_EQ(sequence.size(), 2u);
    ProgramRun run("echoette-replay");
    const std::string script = before + "key e\nidle\n" + answers(sequence, 1) + "audio replay.wav\nkey r\nidle\n" +
                               "audio after.wav\nwait 400\nidle\ncells c.bin\nkey q\nidle\nkey i\nkey i\nidle\n" +
                               "cells table.bin\nkey Enter\nidle\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    // The limit is 82 after two turns: each button shows for 82 / 8 = 10 ticks.
    const auto replay = long_tones(run.read_file("replay.wav"), 5);
    ASSERT_EQ(replay.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(replay[i].button, sequence[i]);
        EXPECT_NEAR(replay[i].ticks, 10, 0.5);
    }
    // No time-out afterwards: the game is over, the failure tune never plays.
    EXPECT_TRUE(tones_of(run.read_file("after.wav")).empty());
    const Cells c = read_cells(run, "c.bin");
    EXPECT_EQ(count_panel(c), "2    ");
    EXPECT_FALSE(high_scores_shown(c));
    EXPECT_EQ(read_cells(run, "table.bin").text(50, 9, 1), "0");
}

TEST(EchoetteProgram, TheHelpPageCountsAgainstTheLimitButLeavingTheScreenDoesNot) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 1);
    ASSERT_EQ(sequence.size(), 1u);
    // Away in the menu for longer than the limit, then back: the turn goes on.
    ProgramRun away("echoette-away");
    ASSERT_EQ(away.run(before + "key e\nidle\nkey q\nidle\nwait 200\nidle\naudio back.wav\n" +
                       "key Enter\nidle\n" +  // Play is still highlighted
                       "wait 50\nidle\naudio rest.wav\n" + answers(sequence, 1) + "cells c.bin\n"),
              0)
        << away.errors();
    EXPECT_FALSE(failure_tune_in(away.read_file("back.wav")));
    const Cells c = read_cells(away, "c.bin");
    EXPECT_EQ(count_panel(c), "2    ");
    EXPECT_EQ(c.text(4, 4, 11), "In Progress");
    // On the help page for as long: the game is over as soon as the page closes.
    ProgramRun help("echoette-help");
    ASSERT_EQ(help.run(before + "key e\nidle\nkey p\nidle\nwait 100\nidle\naudio closed.wav\nkey Enter\nidle\n" +
                       "audio rest.wav\n"),
              0)
        << help.errors();
    EXPECT_TRUE(failure_tune_in(help.read_file("closed.wav")));
}

TEST(EchoetteProgram, ALitButtonTakesNoSecondPressAndAHeldOneStaysLit) {
    const std::string before = enter_menu + enter_play;
    const std::vector<int> sequence = learn_sequence(before, 2);
    ASSERT_EQ(sequence.size(), 2u);
    const Place first = button_places[sequence[0]];
    ProgramRun run("echoette-held");
    // The first turn answered by the same key twice at once: the second press meets
    // the button still lit and is not recorded, so the second turn follows.
    std::string script = before + "key e\nidle\nkey " + button_keys[sequence[0]] + "\nkey " +
                         button_keys[sequence[0]] + "\nwait 8\nidle\ncells second.bin\n";
    // In the second turn the first button is held down with the mouse well past 6 ticks.
    script += "mouse " + std::to_string(first.column + 2) + " " + std::to_string(first.row + 1) +
              "\npress left\nwait 20\nidle\ncells held.bin\nrelease\nwait 8\nidle\ncells released.bin\n" +
              press(sequence[1]) + "cells third.bin\n";
    ASSERT_EQ(run.run(script), 0) << run.errors();
    EXPECT_EQ(count_panel(read_cells(run, "second.bin")), "2    ");
    EXPECT_TRUE(lit(read_cells(run, "held.bin"), sequence[0]));
    EXPECT_FALSE(lit(read_cells(run, "released.bin"), sequence[0]));
    EXPECT_EQ(count_panel(read_cells(run, "third.bin")), "3    ");
}

TEST(EchoetteProgram, TheCommandBarAnswersOnItsLabelsOnly) {
    enum class Effect { none, help, new_game, quit, replay };
    struct Case {
        int column;
        Effect effect;
    } cases[] = {{5, Effect::none},     {6, Effect::help},      {11, Effect::help},   {12, Effect::none},
                 {24, Effect::none},    {25, Effect::new_game}, {34, Effect::new_game}, {35, Effect::none},
                 {44, Effect::none},    {45, Effect::quit},     {50, Effect::quit},   {51, Effect::none},
                 {63, Effect::none},    {64, Effect::replay},   {71, Effect::replay}, {72, Effect::none}};
    const std::string help_line = "The object of this game is to correctly repeat";
    for (const auto& c : cases) {
        // In the player's first turn, with the limit at 86 ticks.
        ProgramRun run("echoette-bar");
        ASSERT_EQ(run.run(enter_menu + enter_play + "key e\nidle\naudio a.wav\nclick " + std::to_string(c.column) +
                          " 24\nidle\ncells c.bin\n"),
                  0)
            << run.errors();
        const Cells cells = read_cells(run, "c.bin");
        const auto tones = long_tones(run.read_file("a.wav"), 5);
        const bool help_shown = cells.row(4).find(help_line) != std::string::npos;
        EXPECT_EQ(help_shown, c.effect == Effect::help) << c.column;
        EXPECT_EQ(cells.text(31, 6, 18) == "Echoette Main Menu", c.effect == Effect::quit) << c.column;
        // A new game plays its first button for 18 ticks, a replay the sequence at 86 / 8.
        const double tone_ticks = c.effect == Effect::new_game ? 18 : c.effect == Effect::replay ? 10 : 0;
        ASSERT_EQ(tones.size(), tone_ticks > 0 ? 1u : 0u) << c.column;
        if (tone_ticks > 0) {
            EXPECT_NEAR(tones[0].ticks, tone_ticks, 0.5) << c.column;
        }
    }
}

TEST(EchoetteProgram, PressesLightAndSoundAsTheCluesSay) {
    // Each clue mode with a press of H (key) and of J (mouse) between games.
    struct Case {
        const char* clue_key;
        bool lights, sounds;
    } cases[] = {{"Enter", true, true}, {"v", true, false}, {"a", false, true}};
    for (const auto& c : cases) {
        ProgramRun run("echoette-clues");
        const std::string script = enter_menu + "key d\nkey d\nidle\nkey c\nkey c\nidle\nkey " + c.clue_key +
                                   "\nidle\nkey r\nkey r\nidle\n" + enter_play + "audio h.wav\nkey h\nidle\n" +
                                   "cells h.bin\nwait 10\nidle\naudio j.wav\nclick 44 15\nidle\ncells j.bin\nwait 10\nidle\n" +
                                   "audio rest.wav\n";
        ASSERT_EQ(run.run(script), 0) << run.errors();
        EXPECT_EQ(lit(read_cells(run, "h.bin"), 0), c.lights) << c.clue_key;
        EXPECT_EQ(lit(read_cells(run, "j.bin"), 2), c.lights) << c.clue_key;
        const auto h = long_tones(run.read_file("h.wav"), 5);
        const auto j = long_tones(run.read_file("j.wav"), 5);
        EXPECT_EQ(h.size(), c.sounds ? 1u : 0u) << c.clue_key;
        EXPECT_EQ(j.size(), c.sounds ? 1u : 0u) << c.clue_key;
        if (c.sounds && h.size() == 1 && j.size() == 1) {
            EXPECT_EQ(h[0].button, 0);
            EXPECT_EQ(j[0].button, 2);
            EXPECT_NEAR(h[0].ticks, 7, 0.5);  // dark again once more than 6 ticks have passed
        }
    }
}

TEST(EchoetteProgram, TheButtonCountShapesTheBoard) {
    struct Case {
        const char* key;
        int buttons, box_left, box_width;
    } cases[] = {{"f", 4, 14, 52}, {"s", 6, 10, 60}, {"e", 8, 6, 68}, {"t", 10, 2, 76}};
    for (const auto& c : cases) {
        ProgramRun run("echoette-count");
        const std::string script = enter_menu + "key d\nkey d\nidle\nkey n\nkey n\nidle\nkey " + c.key +
                                   "\nidle\nkey Esc\nidle\n" + enter_play + "cells c.bin\n";
        ASSERT_EQ(run.run(script), 0) << run.errors();
        const Cells cells = read_cells(run, "c.bin");
        EXPECT_EQ(cells.ch(c.box_left, 9), 0xC9) << c.key;
        EXPECT_EQ(cells.ch(c.box_left + c.box_width - 1, 21), 0xBC) << c.key;
        for (int b = 0; b < 10; ++b) {
            const Place p = button_places[b];
            EXPECT_EQ(cells.ch(p.column + 2, p.row + 1), b < c.buttons ? uint8_t(button_keys[b]) : uint8_t(' '))
                << c.key << " button " << b + 1;
        }
        EXPECT_EQ(cells.text(4, 4, 11), "Not Started");
        EXPECT_EQ(cells.text(0, 24, 12), "      Hel[p]");
    }
}

}  // namespace
