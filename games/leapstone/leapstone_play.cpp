// leapstone_play.cpp: the Leapstone play loop: cursor, jumps, setting up and Done.
#include "games/leapstone/leapstone_play.h"

#include "data/leapstone_texts.h"
#include "games/leapstone/leapstone_draw.h"
#include "games/leapstone/leapstone_state.h"
#include "services/high_scores.h"
#include "services/random.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/notices.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace leapstone {

namespace {

// Plays Leapstone on its screen: one loop polls keyboard and mouse, turns the input into a command
// and carries it out. Cursor moves and jumps are done at once inside the input handlers, while
// Done, help, a new game and quitting go back to the loop. Everything lasting is in the shared
// state, and each handler redraws just the cells it changes. Moves need a game in progress, which
// a new game starts and Done ends.
constexpr int command_row = 24;
constexpr int generating_pause_ticks = 72;
constexpr uint8_t shift_keys = 0x03;

// The value none also stands for input that a handler has already dealt with, such as a cursor
// move.
enum class Command { none, done, help, new_game, quit };

void set_up_new_game() {
    ui::show_generating_box();
    ui::wait_ticks(generating_pause_ticks);
    fill_with_pegs(state.peg_board);
    const int size = state.size();
    // Both coordinates lie in 2 .. size - 3, on an 8 x 8 board 2 to 5, so two pegs stand on every
    // side of the hole and a first jump is possible. The cursor starts on the hole itself.
    const int column = draw_first_hole_coordinate(size, services::rand15);
    const int row = draw_first_hole_coordinate(size, services::rand15);
    state.set_cursor({column, row});
    state.peg_board[size_t(column)][size_t(row)] = hole;
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    draw_status(data::leapstone_in_progress);
    draw_board();
    state.in_progress = 1;
    state.jump_count = 0;
    draw_counter();
    services::play_tune(services::Tune::start);
}

// Expects a target inside the board. The old cell is redrawn plain before the cursor changes, or
// two cells would look selected.
void move_cursor(int dx, int dy) {
    draw_cell(state.cursor(), false);
    state.set_cursor({state.cursor_column + dx, state.cursor_row + dy});
    draw_cell(state.cursor(), true);
}

// Does not test the jump; try_jump does that first. Three cells change: the start and the jumped
// cell become holes, and the landing cell takes the peg and the cursor.
void jump(int dx, int dy) {
    const Cell from = state.cursor();
    const Cell over{from.column + dx, from.row + dy};
    ui::mouse_hide();
    const Cell landing = apply_jump(state.peg_board, from, dx, dy);
    draw_cell(from, false);
    draw_cell(over, false);
    state.set_cursor(landing);
    draw_cell(landing, true);
    ui::mouse_show();
    ++state.jump_count;
    draw_counter();
    // A game brought down to its last peg gets the tune of a solved puzzle.
    const bool last_peg = pegs_left(state.peg_board, state.size()) == 1;
    services::play_tune(last_peg ? services::Tune::solved : services::Tune::buzz);
}

void try_jump(int dx, int dy) {
    if (can_jump(state.peg_board, state.size(), state.cursor(), dx, dy)) jump(dx, dy);
}

// The score is worked out from the jump count and then takes its place, so this must run once per
// game; the key and the click both give Done only while in_progress is set. On an 8 x 8 board 32
// jumps empty half of the 64 cells.
void declare_done() {
    const uint16_t score = percentage_score(state.jump_count, state.size());
    state.jump_count = score;
    if (services::score_qualifies(services::game_leapstone, score))
        services::show_high_scores(data::leapstone_high_scores_title, services::game_leapstone, true, score);
    state.in_progress = 0;
    draw_status(data::leapstone_game_over);
}

// Arrow keys move the cursor; with Shift they jump the selected peg that way.
bool handle_arrow(uint8_t scan, uint8_t character) {
    struct Arrow {
        uint8_t scan;
        char digit;
        int dx;
        int dy;
    };
    static constexpr Arrow arrows[] = {
        {ui::scan::up, '8', 0, -1}, {ui::scan::down, '2', 0, 1}, {ui::scan::left, '4', -1, 0}, {ui::scan::right, '6', 1, 0}};
    for (const Arrow& arrow : arrows) {
        // With Shift held, a keypad arrow can arrive with its digit as the character instead of 0,
        // and Shift is what asks for a jump, so both forms count.
        if (scan != arrow.scan || (character != 0 && character != uint8_t(arrow.digit))) continue;
        // Without a game the arrow is still used up, so its digit is not looked at as a command
        // letter.
        if (!state.in_progress) return true;
        if (ui::shift_state() & shift_keys) {
            try_jump(arrow.dx, arrow.dy);
        } else {
            const Cell next{state.cursor_column + arrow.dx, state.cursor_row + arrow.dy};
            if (inside(state.size(), next)) move_cursor(arrow.dx, arrow.dy);
        }
        return true;
    }
    return false;
}

Command handle_key(uint16_t key) {
    // The high byte is the scan code and the low byte the character: 0x2064 is scan 0x20 with 'd'.
    if (handle_arrow(uint8_t(key >> 8), uint8_t(key & 0xFF))) return Command::none;
    switch (ui::fold_upper(uint8_t(key & 0xFF))) {
    case 'D': return state.in_progress ? Command::done : Command::none;
    case 'H': return Command::help;
    case 'N': return Command::new_game;
    case 'Q': return Command::quit;
    default: return Command::none;
    }
}

// The board cell under the pointer: 0 none, 1 a peg, 2 a hole.
int mouse_to_cell(int column, int row, Cell& cell) {
    // With the pointer hidden, so that a driver that draws it into video memory
    // does not change the colours read back.
    ui::mouse_hide();
    const uint16_t screen_cell = ui::read_cell(column, row);
    ui::mouse_show();
    // The low byte is the character, the high byte the attribute. Peg or hole is told by the
    // foreground colour on the screen, not by peg_board: 0x2F07 has foreground 0x0F and gives 1,
    // 0x2007 has 0 and gives 2. The callers rule out the selected cell first, as it wears its
    // cursor attribute.
    if ((screen_cell & 0xFF) != bullet) return 0;
    if (!screen_to_cell(board_geometry(state.size()), column, row, cell)) return 0;
    return (screen_cell >> 8 & 0x0F) != 0 ? 1 : 2;
}

bool on_selected_cell(int column, int row) {
    const Cell selected = cell_to_screen(board_geometry(state.size()), state.cursor());
    return column == selected.column && row == selected.row;
}

Command handle_left_click(int column, int row) {
    if (row == command_row) {
        if (column >= 5 && column <= 10) return state.in_progress ? Command::done : Command::none;
        if (column >= 19 && column <= 24) return Command::help;
        if (column >= 39 && column <= 48) return Command::new_game;
        if (column >= 62 && column <= 67) return Command::quit;
        return Command::none;
    }
    if (!state.in_progress || on_selected_cell(column, row)) return Command::none;
    Cell cell;
    if (mouse_to_cell(column, row, cell) == 0) return Command::none;
    draw_cell(state.cursor(), false);
    state.set_cursor(cell);
    draw_cell(cell, true);
    return Command::none;
}

void handle_right_click(int column, int row) {
    if (!state.in_progress || on_selected_cell(column, row)) return;
    Cell cell;
    if (mouse_to_cell(column, row, cell) != 2) return;
    const int dc = cell.column - int(state.cursor_column);
    const int dr = cell.row - int(state.cursor_row);
    const bool straight_two = (dr == 0 && (dc == 2 || dc == -2)) || (dc == 0 && (dr == 2 || dr == -2));
    // Halving the distance gives the direction: from column 3 to a hole at column 5, dc is 2, so
    // the peg jumps over column 4.
    if (straight_two) try_jump(dc / 2, dr / 2);
}

}  // namespace

void run_play_screen() {
    build_play_screen();
    draw_board();
    draw_counter();
    services::seed_random_from_clock();
    for (;;) {
        Command command = Command::none;
        if (ui::key_ready()) command = handle_key(ui::read_key());
        if (command == Command::none) {
            int column = 0, row = 0, buttons = 0;
            ui::mouse_read(column, row, buttons);
            if (buttons == ui::button_left) {
                command = handle_left_click(column, row);
                // Waiting for the release makes one press count once, however long it is held.
                ui::wait_mouse_release();
            } else if (buttons == ui::button_right) {
                handle_right_click(column, row);
                ui::wait_mouse_release();
            }
        }
        switch (command) {
        // The state is left as it is, so an unfinished game is there again on the next entry.
        case Command::quit: return;
        case Command::done: declare_done(); break;
        case Command::help: ui::show_help_page(ui::HelpPage::leapstone); break;
        case Command::new_game: set_up_new_game(); break;
        case Command::none: break;
        }
    }
}

}  // namespace leapstone
