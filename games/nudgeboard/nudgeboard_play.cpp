// nudgeboard_play.cpp: the Nudgeboard play loop: keys, clicks, slides, dealing and the win.
#include "games/nudgeboard/nudgeboard_play.h"

#include "data/nudgeboard_texts.h"
#include "games/nudgeboard/nudgeboard_draw.h"
#include "games/nudgeboard/nudgeboard_state.h"
#include "services/high_scores.h"
#include "services/random.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace nudgeboard {

namespace {

// Plays the sliding-tile game on its screen: a loop polls keys and mouse, slides tiles and watches
// for the win. Arrows and clicks both become a move relative to the empty cell, are tested by
// try_move and then animated by make_move, which the scramble uses too. The board, the solved flag
// and the clock sit in the shared state, so a game can be left and taken up again.
constexpr int command_row = 24;
constexpr int win_pause_ticks = 72;  // about four seconds

enum class Command { none, help, new_game, quit };

// Slides the tile at empty + move into the empty cell, shown one text cell per tick.
void make_move(Move move) {
    const Cell empty = state.empty();
    const Cell from{empty.column + move.dx, empty.row + move.dy};
    // Read before apply_move changes the board, since the animation still has to draw this tile at
    // its old place.
    const uint16_t value = state.board[size_t(from.column)][size_t(from.row)];
    state.set_empty(apply_move(state.board, empty, move));

    services::play_tune(services::Tune::buzz);
    const BoardGeometry g = board_geometry(state.size());
    const Cell old_origin = cell_origin(g, from);
    const Cell new_origin = cell_origin(g, empty);
    // A sideways slide takes 5 steps and a vertical one 3. With dx 1 and the tile's origin at
    // column 40, the frames draw it at 39, 38, 37, 36 and 35.
    const int frames = move.dx != 0 ? 5 : 3;
    for (int frame = 1; frame <= frames; ++frame) {
        ui::mouse_hide();
        // Both cells are blanked in each frame, or the tile would leave a trail of its earlier
        // positions.
        draw_tile_at(old_origin.column, old_origin.row, blank_tile);
        draw_tile_at(new_origin.column, new_origin.row, blank_tile);
        draw_tile_at(old_origin.column - move.dx * frame, old_origin.row - move.dy * frame, value);
        ui::mouse_show();
        if (frame < frames) ui::wait_next_tick();
    }
    ui::mouse_hide();
    draw_tile_at(old_origin.column, old_origin.row, blank_tile);
    draw_tile_at(new_origin.column, new_origin.row, value);
    ui::mouse_show();
    // Tiles can also be slid with no game running, and then solved stays untouched. During the
    // scramble it is worked out again after each slide, but only the play loop acts on it.
    if (state.in_progress) state.solved = board_is_ordered(state.board, state.size());
}

void try_move(Move move) {
    if (move_is_legal(state.size(), state.empty(), move)) make_move(move);
}

void deal_new_game(bool& win_announced) {
    const int size = state.size();
    // Clearing first makes draw_board build the ordered board anew. The scramble then makes legal
    // slides only, 80 on a 3 x 3 board and 120 on a 4 x 4, so each deal can be solved.
    clear_board(state.board);
    draw_board();
    state.in_progress = 1;
    state.solved = 0;
    draw_status();
    scramble(size, state.empty(), services::rand15, [](Move move) {
        make_move(move);
        ui::discard_keys();  // keys typed during the scramble are lost
        return state.empty();
    });
    services::stop_sound();
    // Started after the scramble, so that the dealing does not count as playing time.
    state.clock.start();
    services::play_tune(services::Tune::start);
    win_announced = false;
}

void announce_win(bool& win_announced) {
    services::play_tune(services::Tune::solved);
    win_announced = true;
    // The pointer is hidden while the screen is saved, so that it does not become part of the
    // picture put back later.
    ui::mouse_hide();
    ui::save_screen(ui::state.popup_image);
    ui::draw_shadow_box(20, 10, 40, 5, 0x4E, nullptr);
    ui::put_text(33, 12, 0x4F, data::nudgeboard_solved, nullptr);
    ui::mouse_show();
    ui::wait_ticks(win_pause_ticks);
    ui::discard_keys();
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    const uint16_t score = state.clock.ticks();
    state.clock.pause();
    state.in_progress = 0;
    if (services::score_qualifies(services::game_nudgeboard, score))
        services::show_high_scores(data::nudgeboard_high_scores_title, services::game_nudgeboard, true, score);
}

// An arrow slides the tile on the far side of the empty cell towards it.
Command handle_key(uint16_t key) {
    const uint8_t scan = uint8_t(key >> 8);
    const uint8_t character = uint8_t(key & 0xFF);
    auto arrow = [&](uint8_t arrow_scan, char digit) {
        return scan == arrow_scan && (character == 0 || character == uint8_t(digit));
    };
    // The move names the tile, not the direction of travel: Up picks the tile below the empty
    // cell, at dy 1, which then slides up.
    if (arrow(ui::scan::up, '8')) try_move({0, 1});
    else if (arrow(ui::scan::down, '2')) try_move({0, -1});
    else if (arrow(ui::scan::right, '6')) try_move({-1, 0});
    else if (arrow(ui::scan::left, '4')) try_move({1, 0});
    else {
        switch (ui::fold_upper(character)) {
        case 'Q': return Command::quit;
        case 'N': return Command::new_game;
        case 'H': return Command::help;
        default: break;
        }
    }
    return Command::none;
}

Command handle_click(int column, int row) {
    if (row == command_row) {
        if (column >= 11 && column <= 16) return Command::help;
        if (column >= 35 && column <= 44) return Command::new_game;
        if (column >= 61 && column <= 66) return Command::quit;
        return Command::none;
    }
    Cell cell;
    if (!screen_to_cell(board_geometry(state.size()), state.size(), column, row, cell)) return Command::none;
    const Move move{cell.column - int(state.empty_column), cell.row - int(state.empty_row)};
    const int steps = (move.dx < 0 ? -move.dx : move.dx) + (move.dy < 0 ? -move.dy : move.dy);
    // Only a direct neighbour of the empty cell gives 1; the empty cell itself gives 0 and a
    // diagonal one 2.
    if (steps == 1) try_move(move);
    return Command::none;
}

}  // namespace

void run_play_screen() {
    build_play_screen();
    draw_board();
    services::seed_random_from_clock();
    // Matches the pause on quitting, so time spent away from the play screen is not counted.
    if (state.in_progress) state.clock.resume();
    bool win_announced = false;
    for (;;) {
        // Tested at the top of each pass, so a winning slide is announced before further input is
        // read.
        if (state.in_progress && !win_announced && state.solved) announce_win(win_announced);
        Command command = Command::none;
        if (ui::key_ready()) command = handle_key(ui::read_key());
        if (command == Command::none) {
            int column = 0, row = 0, buttons = 0;
            ui::mouse_read(column, row, buttons);
            if (buttons == ui::button_left) {
                command = handle_click(column, row);
                ui::wait_mouse_release();
            }
        }
        switch (command) {
        case Command::quit:
            state.clock.pause();
            return;
        case Command::new_game: deal_new_game(win_announced); break;
        case Command::help: ui::show_help_page(ui::HelpPage::nudgeboard); break;
        case Command::none: break;
        }
    }
}

}  // namespace nudgeboard
