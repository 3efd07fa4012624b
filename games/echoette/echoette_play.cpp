// echoette_play.cpp: the Echoette play loop, new games, turns and the end of a game.
#include "games/echoette/echoette_play.h"

#include "data/echoette_texts.h"
#include "games/echoette/echoette_draw.h"
#include "games/echoette/echoette_state.h"
#include "services/high_scores.h"
#include "services/random.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/notices.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace echoette {

namespace {

// Compared with <=, so a pressed button goes dark on the 7th tick after the press at the earliest.
constexpr uint16_t lit_ticks = 6;  // a pressed button stays lit at least this long
constexpr int command_row = 24;

// What one visit of the play screen keeps about the player's presses.
struct Visit {
    // Set in every clue mode, audio only included, because it also tells when the tone has to stop
    // and whether a repeated press counts.
    int lit_button = 0;  // 1-based, 0 = none
    uint16_t lit_time = 0;
    // Tick of the last press, release or computer's turn; the time limit is measured from here.
    uint16_t last_activity = 0;
    int mouse_column = 0;
    int mouse_row = 0;
    int mouse_buttons = 0;  // as of the last mouse_read
    bool quit = false;
};

// Returns a 0-based button. Masking gives 0 to 15 and values from count up are drawn again, which
// keeps the choice even: with 6 buttons a plain remainder would give 0 to 3 three of the 16 values
// each, but 4 and 5 only two.
uint16_t draw_random_button(int count) {
    for (;;) {
        const uint16_t r = services::rand15() & 15;
        if (r < count) return r;
    }
}

// Takes a 1-based button, as record_entry does, while the drawing and tone calls want it 0-based.
// Without a game in progress the button still lights and sounds, but nothing is recorded.
void press_button(Visit& visit, int button) {
    EchoetteGame& game = state.game;
    visit.lit_time = ui::state.tick_counter;
    // Only one button is lit at a time, so a quick second press darkens the first one without
    // waiting for its release.
    if (visit.lit_button) draw_button(visit.lit_button - 1, false, nullptr);
    visit.lit_button = button;
    if (game.in_progress) game.record_entry(button);
    if (shows_light(state.clue_mode)) draw_button(button - 1, true, nullptr);
    if (sounds_tone(state.clue_mode)) services::start_tone(button_divisor(button - 1));
    visit.last_activity = ui::state.tick_counter;
}

// Asking for a replay gives the game up: the sequence is shown once more and entries no longer
// count.
void replay_and_end() {
    play_turn(false);
    state.game.in_progress = 0;
}

void game_over() {
    EchoetteGame& game = state.game;
    // Taken before the replay below, whose begin_turn resets the turn.
    const bool wrong_button = !game.all_correct;
    services::stop_sound();
    services::play_tune(services::Tune::failed);
    ui::mouse_hide();
    ui::save_screen(ui::state.popup_image);
    ui::draw_shadow_box(20, 9, 40, 6, 0x4E, nullptr);
    if (wrong_button)
        ui::put_text(32, 12, 0x4F, data::echoette_tripped_up, nullptr);
    else
        ui::put_text(27, 12, 0x4F, data::echoette_too_slow, nullptr);
    ui::mouse_show();
    ui::wait_ticks(72);
    // Keys typed while the notice was up would otherwise act as commands or presses.
    ui::discard_keys();
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    // Show the player the sequence that was asked.
    play_turn(false);
    // The score is the number of sequences repeated before this one.
    if (game.sequence_length > 1 && services::score_qualifies(services::game_echoette, game.sequence_length)) {
        services::play_tune(services::Tune::solved);
        // The sequence that was failed does not count: a game that ends at length 5 is entered
        // with 4, and one that ends at length 1 skips the table.
        services::show_high_scores(data::echoette_high_scores_title, services::game_echoette, true,
                                   uint16_t(game.sequence_length - 1));
    }
    game.in_progress = 0;
}

// Darkens the button once its time is up and the mouse buttons are free. The mouse state is the
// one handle_mouse read in the previous round of the loop.
void release_lit_button(Visit& visit) {
    if (!visit.lit_button) return;
    // The 16-bit difference survives a wrap of the counter: lit at 65534 and looked at when it
    // reads 3, the button has been lit for 5 ticks.
    if (uint16_t(ui::state.tick_counter - visit.lit_time) <= lit_ticks || visit.mouse_buttons != 0) return;
    draw_button(visit.lit_button - 1, false, nullptr);
    services::stop_sound();
    visit.lit_button = 0;
    // The wait for the next press starts at the release, so holding a button costs the player no
    // time.
    visit.last_activity = ui::state.tick_counter;
}

// Decides whether the turn goes on, is complete or has failed. A complete turn waits until the
// last button is dark, so that its light and tone finish before the computer plays; a wrong entry
// ends the game at once.
void check_turn(Visit& visit) {
    EchoetteGame& game = state.game;
    if (!game.in_progress) return;
    if (game.entered_count == game.sequence_length && game.all_correct && !visit.lit_button) {
        play_turn(true);
        visit.last_activity = ui::state.tick_counter;
    } else if (!game.all_correct) {
        // Runs out only while no button is lit, and only beyond the limit: with a limit of 40
        // ticks, 40 still passes and 41 ends the game.
        game_over();
    } else if (!visit.lit_button && uint16_t(ui::state.tick_counter - visit.last_activity) > game.time_limit) {
        game_over();
    }
}

// The opening turn takes a while, so the player's clock starts after it, not at the key or click.
void start_new_game(Visit& visit) {
    new_game();
    visit.last_activity = ui::state.tick_counter;
}

void handle_key(Visit& visit) {
    if (!ui::key_ready()) return;
    uint8_t character = uint8_t(ui::read_key() & 0xFF);
    // Clearing bit 5 folds lower case to upper, 'h' 0x68 to 'H' 0x48. The command letters Q, E, P
    // and R are not among the button keys, so the two sets cannot clash.
    if (character >= 'a') character &= 0xDF;
    switch (character) {
    case 'Q': visit.quit = true; return;
    case 'E': start_new_game(visit); return;
    case 'P': ui::show_help_page(ui::HelpPage::echoette); return;
    case 'R': replay_and_end(); return;
    default: break;
    }
    const int button = key_to_button(character, state.button_count());
    // A button that is still lit is ignored, so key repeat does not enter it twice; to enter the
    // same button again the player waits until it is dark.
    if (button && button != visit.lit_button) press_button(visit, button);
}

void handle_mouse(Visit& visit) {
    ui::mouse_read(visit.mouse_column, visit.mouse_row, visit.mouse_buttons);
    // Only the left button on its own acts.
    if (visit.mouse_buttons != ui::button_left) return;
    const int button = mouse_to_button(visit.mouse_column, visit.mouse_row, state.button_count());
    if (button) {
        // There is no wait for the release here: the held button stays lit and is skipped on each
        // pass, while sliding onto another button counts as a press of that one.
        if (button != visit.lit_button) press_button(visit, button);
        return;
    }
    if (visit.mouse_row != command_row) return;
    const int column = visit.mouse_column;
    bool acted = true;
    if (column >= 6 && column <= 11)
        ui::show_help_page(ui::HelpPage::echoette);
    else if (column >= 25 && column <= 34)
        start_new_game(visit);
    else if (column >= 45 && column <= 50)
        visit.quit = true;
    else if (column >= 64 && column <= 71)
        replay_and_end();
    else
        acted = false;
    // A button still held after a long action must not start it again.
    if (acted) ui::wait_mouse_release();
}

}  // namespace

// Blocks until the whole sequence has been shown. It knows nothing of the visit, so a caller that
// lets the game go on has to restart last_activity afterwards.
void play_turn(bool extend) {
    EchoetteGame& game = state.game;
    const int count = state.button_count();
    game.begin_turn();
    draw_buttons_unlit(count);
    services::stop_sound();
    // Read before the limit is lowered below, so a replay runs at the pace of the limit that
    // applied until now.
    const uint16_t step_ticks = extend ? new_turn_step_ticks : replay_step_ticks(game.time_limit);
    ui::wait_ticks(36);
    ui::discard_keys();
    if (extend) game.extend(draw_random_button(count));
    for (int i = 0; i < game.sequence_length; ++i) {
        const int button = game.sequence[size_t(i)];
        if (shows_light(state.clue_mode)) draw_button(button, true, nullptr);
        if (sounds_tone(state.clue_mode)) services::start_tone(button_divisor(button));
        ui::wait_ticks(step_ticks);
        if (shows_light(state.clue_mode)) draw_button(button, false, nullptr);
        if (sounds_tone(state.clue_mode)) services::stop_sound();
        ui::wait_ticks(2);
        // Keys pressed during the demonstration are dropped, or they would count as entries of the
        // turn that follows.
        ui::discard_keys();
    }
    game.time_limit = lowered_time_limit(game.time_limit, state.interval().lowest_ticks);
    update_counters();
    game.entered_count = 0;
}

void new_game() {
    ui::show_generating_box();
    // The limit and the empty sequence must be in place before play_turn, which appends the first
    // button and lowers the limit.
    state.game.start(state.interval().starting_ticks);
    ui::wait_ticks(72);
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    show_in_progress();
    ui::wait_ticks(36);
    play_turn(true);
}

// Each round releases, judges, then takes input, so an entry is judged on the next round.
void run_play_screen() {
    build_play_screen();
    Visit visit;
    // A game left in progress earlier resumes with a full wait instead of timing out on the first
    // round.
    visit.last_activity = ui::state.tick_counter;
    services::seed_random_from_clock();
    while (!visit.quit) {
        release_lit_button(visit);
        check_turn(visit);
        handle_key(visit);
        // Without this a click in the same round could still start a game after Q.
        if (visit.quit) break;
        handle_mouse(visit);
    }
    // The player may quit while a pressed button is still sounding.
    services::stop_sound();
    ui::wait_mouse_release();
}

}  // namespace echoette
