// huecrack_play.cpp: the Huecrack play loop: colour choice, placing, submitting,
// the end of a game and its score.
#include "games/huecrack/huecrack_play.h"

#include "data/huecrack_texts.h"
#include "games/huecrack/huecrack_draw.h"
#include "games/huecrack/huecrack_state.h"
#include "services/high_scores.h"
#include "services/random.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/notices.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace huecrack {

namespace {

constexpr int generating_ticks = 72;  // about four seconds
constexpr int command_row = 24;

enum class Outcome { stay, leave };

// Runs on every round of the loop; result_shown keeps an ending from being announced again. The
// win is tested first, so a correct row in the last column, 21, which moves current_column on to
// 22, is a win and not a loss.
void end_of_game_check() {
    if (state.game.game_won && !state.game.result_shown) {
        ui::mouse_hide();
        show_solution();
        draw_status(data::huecrack_won);
        ui::mouse_show();
        services::play_tune(services::Tune::solved);
        // submit_column has already moved on by then, so the score counts the winning column as
        // used.
        const uint16_t score = winning_score(state.game);
        if (services::score_qualifies(services::game_huecrack, score))
            services::show_high_scores(data::huecrack_high_scores_title, services::game_huecrack, true, score);
    } else if (state.game.current_column >= guess_columns && !state.game.result_shown) {
        state.game.result_shown = 1;
        ui::mouse_hide();
        draw_status(data::huecrack_lost);
        ui::mouse_show();
        state.game.game_in_progress = 0;
        services::play_tune(services::Tune::failed);
    }
}

// The piece goes to the current place of the current column; the place does not advance.
void place_selected_colour() {
    // At 22 every guess is used up; the board has cells there, but they are not played.
    if (state.game.current_column >= guess_columns) return;
    // The remainder keeps the index inside the set's eight entries whatever value is stored.
    const uint16_t colour = state.game.colour_set[size_t(state.game.selected_colour % max_colours)];
    state.game.cell(state.game.current_place, state.game.current_column) = colour;
    ui::mouse_hide();
    draw_piece(column_x(state.game.current_column), place_row(state.game.places(), state.game.current_place), colour);
    ui::mouse_show();
    services::play_tune(services::Tune::buzz);
}

void empty_current_place() {
    if (state.game.current_column >= guess_columns) return;
    state.game.cell(state.game.current_place, state.game.current_column) = empty_cell;
    ui::mouse_hide();
    draw_piece(column_x(state.game.current_column), place_row(state.game.places(), state.game.current_place), empty_cell);
    ui::mouse_show();
}

enum class BuzzAt { before, after };

// Both ways to submit end here, Enter and the right mouse button; they differ only in whether the
// buzz comes before or after the pegs. The current place is kept, so the next column starts at the
// same height.
void submit_column(BuzzAt buzz) {
    if (state.game.current_column >= guess_columns) return;
    ui::mouse_hide();
    // Hidden while current_column still names the old column, where the indicators were drawn.
    hide_indicators();
    ++state.game.current_column;
    if (buzz == BuzzAt::before) services::play_tune(services::Tune::buzz);
    // The count has moved on already, so the column just submitted is one less: after the first
    // guess current_column is 1 and column 0 is marked.
    evaluate_column(state.game.current_column - 1);
    if (buzz == BuzzAt::after) services::play_tune(services::Tune::buzz);
    // After the last guess there is no column left to point at.
    if (state.game.current_column < guess_columns) show_indicators();
    ui::mouse_show();
}

void select_colour(int index) {
    state.game.selected_colour = uint16_t(index);
    ui::mouse_hide();
    draw_colour_arrow();
    ui::mouse_show();
}

void select_place(int place) {
    ui::mouse_hide();
    // Hide, change, show: the indicators follow current_place, so the old ones must go before it
    // changes.
    hide_indicators();
    state.game.current_place = uint16_t(place);
    show_indicators();
    ui::mouse_show();
}

void end_by_solution() {
    ui::mouse_hide();
    show_solution();
    ui::mouse_show();
}

// Arrows and letter commands work with or without a game; Enter, space and Escape change the board
// and need one in progress.
Outcome take_key(uint16_t key) {
    const int colours = state.game.colours();
    const int n = state.game.places();
    if (key == ui::key_right || key == ui::key_right_keypad) {
        select_colour((state.game.selected_colour + 1) % colours);
        return Outcome::stay;
    }
    if (key == ui::key_left || key == ui::key_left_keypad) {
        // Adding colours before taking one off keeps the value from going negative: with 6
        // colours, 0 goes to 5.
        select_colour((state.game.selected_colour + colours - 1) % colours);
        return Outcome::stay;
    }
    if (ui::is_up(key)) {
        // Wraps the same way: with 4 places, up from place 0 gives 3.
        select_place((state.game.current_place + n - 1) % n);
        return Outcome::stay;
    }
    if (ui::is_down(key)) {
        select_place((state.game.current_place + 1) % n);
        return Outcome::stay;
    }
    switch (ui::fold_upper(uint8_t(key & 0xFF))) {
    case 'Q': return Outcome::leave;
    case 'H': ui::show_help_page(ui::HelpPage::huecrack); break;
    case 'N': new_huecrack_game(); break;
    case 'S': end_by_solution(); break;
    case ui::char_enter:
        if (state.game.game_in_progress) submit_column(BuzzAt::after);
        break;
    case ' ':
        if (state.game.game_in_progress) place_selected_colour();
        break;
    case ui::char_escape:
        if (state.game.game_in_progress) empty_current_place();
        break;
    default: break;
    }
    return Outcome::stay;
}

// A colour button is two cells wide and one row high.
bool on_button(int column, int row, const ButtonPlace& place) {
    return row == place.row && (column == place.column || column == place.column + 1);
}

// Tries the colour buttons, then the current column, then the command row; a click elsewhere does
// nothing.
Outcome take_left_click(int column, int row) {
    for (int i = 0; i < state.game.colours(); ++i) {
        if (on_button(column, row, state.game.button_places[size_t(i)])) {
            select_colour(i);
            return Outcome::stay;
        }
    }
    const int n = state.game.places();
    const int x = column_x(state.game.current_column);
    const int first_row = place_row(n, 0);
    // Places lie on every second row. With 4 places they are rows 10, 12, 14 and 16, so a click on
    // row 14 means place 2 and one on row 13 is ignored. Clicks on other columns do not count.
    if (state.game.current_column < guess_columns && (column == x || column == x + 1) && row >= first_row && row <= place_row(n, n - 1) &&
        (row - first_row) % 2 == 0) {
        // Must come first, as place_selected_colour writes to the current place.
        select_place((row - first_row) / 2);
        if (state.game.game_in_progress) place_selected_colour();
        return Outcome::stay;
    }
    if (row != command_row) return Outcome::stay;
    if (column >= 5 && column <= 10) ui::show_help_page(ui::HelpPage::huecrack);
    else if (column >= 24 && column <= 33) new_huecrack_game();
    else if (column >= 44 && column <= 49) return Outcome::leave;
    else if (column >= 63 && column <= 72) end_by_solution();
    return Outcome::stay;
}

// Acts on a button held now; the leaving click still waits for its release.
Outcome take_mouse() {
    int column = 0, row = 0, buttons = 0;
    ui::mouse_read(column, row, buttons);
    if (buttons == ui::button_left) {
        const Outcome outcome = take_left_click(column, row);
        // The loop polls the button state, so without this wait one click would act again on every
        // round.
        ui::wait_mouse_release();
        return outcome;
    }
    if (buttons == ui::button_right && state.game.game_in_progress) {
        submit_column(BuzzAt::before);
        ui::wait_mouse_release();
    }
    return Outcome::stay;
}

}  // namespace

// Draws the pegs and settles game_won, which becomes 1 only when every place has a black mark, 5
// of 5 for example, and 0 otherwise. Columns outside 0 to 21 change nothing.
void evaluate_column(int column) {
    if (column < 0 || column >= guess_columns) return;
    draw_pegs(column);
    const Marks marks = column_marks(state.game, column);
    state.game.game_won = count_pegs(marks, state.game.places()).black == state.game.places() ? 1 : 0;
}

void new_huecrack_game() {
    ui::mouse_hide();
    // Done before current_column and current_place go back to 0, while they still tell where the
    // indicators stand.
    hide_indicators();
    ui::mouse_show();
    state.game.game_won = 0;
    state.game.result_shown = 0;
    ui::show_generating_box();
    // Restarts the shared counter, so the box stays up for the full 72 ticks.
    ui::state.tick_counter = 0;
    while (ui::state.tick_counter < generating_ticks) ui::wait_next_tick();
    state.game.board.fill(empty_cell);
    state.game.hidden_row.fill(empty_cell);
    draw_hidden_row(state.game);
    state.game.current_column = 0;
    state.game.current_place = 0;

    const int n = state.game.places();
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    draw_status(data::huecrack_in_progress);
    show_indicators();
    // The restored picture still holds the last game, so all 22 columns are painted empty again,
    // and cover_solution follows for the hidden row.
    for (int c = 0; c < guess_columns; ++c) {
        for (int p = 0; p < n; ++p) draw_piece(column_x(c), place_row(n, p), empty_cell);
        clear_pegs(c);
    }
    cover_solution();
    ui::mouse_show();
    state.game.game_in_progress = 1;
    services::play_tune(services::Tune::start);
}

// Comes back to whatever game the state holds, which may be under way, over or freshly loaded;
// leaving the loop does not end it.
void play_huecrack() {
    services::seed_random_from_clock();
    mend_colour_choice(state.game);
    // The width may have shrunk since the last visit: place 4 does not exist when only 3 are
    // played.
    if (state.game.current_place >= state.game.places()) state.game.current_place = 0;
    compose_play_screen();
    // Colour 0 exists for every number of colours, while an old choice of 7 would not fit a set of
    // 4.
    state.game.selected_colour = 0;
    ui::mouse_hide();
    draw_colour_arrow();
    if (state.game.current_column < guess_columns) show_indicators();
    ui::mouse_show();
    for (;;) {
        // Checked before input, so the outcome of a submitted column is announced before the next
        // key or click is taken.
        end_of_game_check();
        if (ui::key_ready() != 0 && take_key(ui::read_key()) == Outcome::leave) return;
        if (take_mouse() == Outcome::leave) return;
    }
}

}  // namespace huecrack
