// scramblet_play.cpp: the Scramblet play loop: the deal, keys, clicks, the win, the solutions.
#include "games/scramblet/scramblet_play.h"

#include "data/scramblet_texts.h"
#include "games/scramblet/scramblet_draw.h"
#include "games/scramblet/scramblet_state.h"
#include "services/high_scores.h"
#include "services/random.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/notices.h"
#include "ui/screen.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace scramblet {

namespace {

// Polls keyboard and mouse in turn until the player quits, working on the one game in the shared
// state. A deal fills the jumbles, sets in_progress and starts the clock; typed letters then pass
// through edit_answer and check_answer until correct_count reaches jumble_count and the loop calls
// win. Winning and showing the solutions both clear in_progress, after which only the commands
// respond. Quitting leaves the game state as it is.
constexpr int command_row = 24;
constexpr uint8_t alt_held = 0x08;

enum Scan : uint8_t { scan_alt_q = 0x10, scan_alt_s = 0x1F, scan_alt_h = 0x23, scan_alt_n = 0x31 };

void win() {
    ScrambletGame& game = state.game;
    // Read before the tune and the 48-tick box, so that neither adds to the score.
    const uint16_t score = state.clock.ticks();
    // correct_count stays at 18 after a win; this flag keeps the loop from calling win again.
    game.game_won = 1;
    game.in_progress = 0;
    services::play_tune(services::Tune::solved);
    ui::mouse_hide();
    ui::save_screen(ui::state.popup_image);
    ui::draw_shadow_box(20, 10, 40, 5, 0x4E, nullptr);
    ui::put_text(33, 12, 0x4F, data::scramblet_you_did_it, nullptr);
    ui::mouse_show();
    ui::wait_ticks(48);
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    draw_status(data::scramblet_game_won);
    if (is_timed(state.game_mode) && services::score_qualifies(services::game_scramblet, score))
        services::show_high_scores(data::scramblet_high_scores_title, services::game_scramblet, true, score);
    // All eighteen jumbles are shown at the end, whatever mode was played.
    draw_jumbles(GameMode::eighteen_at_a_time);
}

// Copies the words into the answers but leaves correct_count alone, so the loop does not take this
// for a win.
void show_solutions() {
    ScrambletGame& game = state.game;
    game.in_progress = 0;
    for (Jumble& j : game.jumbles) {
        // Zeroing the whole buffer first leaves a NUL behind the copied word, at most seven
        // letters in nine bytes.
        j.answer.fill('\0');
        for (int i = 0; i < j.length() && j.solution[i]; ++i) j.answer[size_t(i)] = j.solution[i];
    }
    draw_jumbles(GameMode::eighteen_at_a_time);
    draw_status(data::scramblet_game_over);
}

void type_key(uint8_t character) {
    ScrambletGame& game = state.game;
    const GameMode mode = state.game_mode;
    // Redrawn before the check, because check_answer may make the next jumble current and the
    // finished answer would then not be the one redrawn.
    if (edit_answer(game, character)) redraw_answer_line();
    const CheckResult result = check_answer(game, mode);
    if (!result.solved) return;
    services::play_tune(services::Tune::buzz);
    // The bound keeps a current of 18, one past the last jumble, from being drawn.
    if (result.advanced && game.current < jumble_count) draw_jumbles(mode);  // the next one
    draw_counter();
    if (result.groups_changed) draw_jumbles(mode);
}

// The arrow keys, also as keypad digits with NumLock on.
bool cursor_move_for(uint16_t key, CursorMove& move) {
    const uint8_t scan = uint8_t(key >> 8);
    const uint8_t character = uint8_t(key & 0xFF);
    struct Arrow {
        uint8_t scan;
        uint8_t digit;
        CursorMove move;
    };
    constexpr Arrow arrows[] = {
        {ui::scan::up, '8', CursorMove::up},
        {ui::scan::down, '2', CursorMove::down},
        {ui::scan::left, '4', CursorMove::left},
        {ui::scan::right, '6', CursorMove::right},
    };
    for (const Arrow& arrow : arrows) {
        // Both bytes must fit: the 8 of the top row has the keypad's character but another scan
        // code, so it is not taken for an arrow.
        if (scan == arrow.scan && (character == 0 || character == arrow.digit)) {
            move = arrow.move;
            return true;
        }
    }
    return false;
}

struct Loop {
    bool quit = false;
};

void handle_alt_key(Loop& loop, uint8_t scan) {
    switch (scan) {
    case scan_alt_h: ui::show_help_page(ui::HelpPage::scramblet); break;
    case scan_alt_n: deal_new_game(); break;
    case scan_alt_q: loop.quit = true; break;
    case scan_alt_s:
        if (state.game.in_progress) show_solutions();
        break;
    default: break;
    }
}

void handle_key(Loop& loop) {
    if (!ui::key_ready()) return;
    const uint16_t key = ui::read_key();
    // Tested before in_progress, so that help, a new deal and quitting work without a running
    // game.
    if (ui::shift_state() & alt_held) {
        handle_alt_key(loop, uint8_t(key >> 8));
        return;
    }
    ScrambletGame& game = state.game;
    if (!game.in_progress) return;
    CursorMove move{};
    if (!is_one_at_a_time(state.game_mode) && cursor_move_for(key, move)) {
        // The cursor is drawn by flipping its cell: the first flip removes it from the old place,
        // the second shows it at the new one, or at the same one after a refused move.
        toggle_cursor();
        const bool moved = move_cursor(game, state.game_mode, move);
        toggle_cursor();
        if (moved) return;
        // A refused move is typed like any other key, and its character is no letter.
    }
    type_key(uint8_t(key & 0xFF));
}

void handle_mouse(Loop& loop) {
    int column = 0;
    int row = 0;
    int buttons = 0;
    ui::mouse_read(column, row, buttons);
    // Only the left button alone counts; both buttons together are ignored.
    if (buttons != ui::button_left) return;
    ScrambletGame& game = state.game;
    if (row == command_row) {
        if (column >= 2 && column <= 11)
            ui::show_help_page(ui::HelpPage::scramblet);
        else if (column >= 22 && column <= 35)
            deal_new_game();
        else if (column >= 43 && column <= 52)
            loop.quit = true;
        else if (column >= 63 && column <= 77 && game.in_progress)
            show_solutions();
    } else if (game.in_progress && !is_one_at_a_time(state.game_mode)) {
        // Gives -1 when the click is on no shown answer line, and the cursor then stays put.
        const int i = jumble_at(game, state.game_mode, column, row);
        if (i >= 0) {
            toggle_cursor();
            select_jumble(game, i);
            toggle_cursor();
        }
    }
    // Without this wait a button still held would be read again on the next pass and could, for
    // example, deal twice.
    ui::wait_mouse_release();
}

}  // namespace

void deal_new_game() {
    ScrambletGame& game = state.game;
    prepare_deal(game, state.game_mode, state.word_size);
    services::seed_random_from_clock();
    ui::show_generating_box();
    deal_words(game);
    game.in_progress = 1;
    game.game_won = 0;
    ui::wait_ticks(48);
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
    draw_status(data::scramblet_in_progress);
    // Clears the solved count before the loop looks again; with game_won already 0, a leftover 18
    // would count as a new win. The drawing below needs the fresh state too.
    reset_play(game);
    draw_jumbles(state.game_mode);
    draw_counter();
    ui::state.tick_counter = 0;
    // Started after the 48-tick wait and the drawing, so the player is not charged for them.
    state.clock.start();  // the game's time counts from here
    services::play_tune(services::Tune::start);
}

void run_play_screen() {
    build_play_screen();
    Loop loop;
    while (!loop.quit) {
        // Checked ahead of the input, so the answer that completes the game is followed by the win
        // before another key is handled.
        if (state.game.correct_count == jumble_count && !state.game.game_won) win();
        handle_key(loop);
        if (loop.quit) break;
        handle_mouse(loop);
    }
}

}  // namespace scramblet
