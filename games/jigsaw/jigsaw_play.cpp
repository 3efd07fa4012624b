// jigsaw_play.cpp: the play screen's loop: a destination cursor, a marked source,
// exchanges by Enter or the right button, leaving by Esc or both buttons.
#include "games/jigsaw/jigsaw_play.h"

#include "data/jigsaw_texts.h"
#include "games/jigsaw/jigsaw_graphics.h"
#include "games/jigsaw/jigsaw_outline.h"
#include "games/jigsaw/jigsaw_pieces.h"
#include "games/jigsaw/jigsaw_screens.h"
#include "services/high_scores.h"
#include "services/sound.h"
#include "ui/input.h"
#include "ui/menus.h"
#include "ui/play_clock.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace jigsaw {

namespace {

// Masking with this drops any other button bits, so the comparisons below see only left and right.
constexpr int both_buttons = ui::button_left | ui::button_right;

// Keeps two cells, the destination cursor and the marked source, and one inverted outline on
// screen for each distinct cell. Outlines are toggled, so every change to either cell must be
// matched by exactly the right draws, or a stray border stays behind.
class PlayScreen {
public:
    explicit PlayScreen(JigsawPuzzle& puzzle) : puzzle_(puzzle), grid_(puzzle.grid()) {}

    void run() {
        // Stays true after the player leaves, which makes load_puzzle ask before it drops the
        // puzzle.
        puzzle_.in_progress = true;
        puzzle_.solved = false;
        draw(destination_);
        for (;;) {
            // Without a mouse driver the three fields keep their starting zeros, and the keys
            // alone run the game.
            read_picture_pointer(x_, y_, buttons_);
            const Cell pointed = cell_at_pixel(grid_, x_, y_);
            const int pressed = buttons_ & both_buttons;
            if (pressed == ui::button_left) {
                if (pointed != destination_) mark(pointed);
                wait_while_one_button();
            } else if (pressed == ui::button_right) {
                // The right button exchanges the pointed cell with the destination; a source
                // marked elsewhere plays no part.
                if (pointed != destination_) exchange(pointed, destination_, pointed);
                wait_while_one_button();
            }
            // Tested after the waits above, which also end when the second button joins the first.
            if ((buttons_ & both_buttons) == both_buttons) break;
            if (ui::key_ready() != 0 && !handle_key(ui::read_key())) break;
        }
        // Leaving by Esc with no button down needs no wait (and no extra poll).
        if ((buttons_ & both_buttons) != 0) ui::wait_mouse_release();
        // Needed even when nothing was exchanged, because `solved` was cleared on entry. Solving
        // the puzzle does not end the loop; the player still has to leave.
        puzzle_.solved = is_solved(puzzle_);
    }

private:
    void draw(Cell cell) {
        ui::mouse_hide();
        toggle_outline(grid_, cell);
        ui::mouse_show();
    }

    // The outlines on screen: one per distinct cell of source and destination.
    void remove_outlines() {
        draw(destination_);
        // Toggling a shared cell twice would leave its outline standing.
        if (source_ != destination_) draw(source_);
    }

    void mark(Cell cell) {
        // Must run before the cells change, as it erases at their old positions.
        remove_outlines();
        destination_ = source_ = cell;
        draw(cell);
    }

    // Exchanges a and b; the picture is shown again (which wipes the outlines) and
    // `next` becomes both source and destination.
    void exchange(Cell a, Cell b, Cell next) {
        swap_pieces(puzzle_, a, b);
        puzzle_.solved = is_solved(puzzle_);
        if (!puzzle_.solved) services::play_tune(services::Tune::buzz);
        ui::mouse_hide();
        // swap_pieces changed only the map and the buffer; this brings the result to the screen,
        // with the palette left alone.
        show_picture(false);
        ui::mouse_show();
        destination_ = source_ = next;
        draw(next);
    }

    // Makes one press act once. It ends with no button or both down; changing straight from one
    // button to the other keeps it waiting.
    void wait_while_one_button() {
        for (;;) {
            const int pressed = buttons_ & both_buttons;
            if (pressed != ui::button_left && pressed != ui::button_right) return;
            read_picture_pointer(x_, y_, buttons_);
        }
    }

    void move_destination(int delta_column, int delta_row) {
        const Cell next = step_cell(grid_, destination_, delta_column, delta_row);
        if (next == destination_) return;
        // While destination and source coincide their single outline stays for the source.
        if (destination_ != source_) draw(destination_);
        destination_ = next;
        // With both cells at (2,1), a step right erases nothing and draws (3,1). A step back
        // erases (3,1) and draws nothing, since the source outline is still at (2,1).
        if (destination_ != source_) draw(destination_);
    }

    // False when the key leaves the play screen.
    bool handle_key(uint16_t key) {
        const uint8_t character = uint8_t(key & 0xFF);
        if (character == ui::char_escape) return false;
        if (character == ui::char_space) {
            // The destination's outline stays and now serves both cells.
            if (source_ != destination_) draw(source_);
            source_ = destination_;
        } else if (character == ui::char_enter) {
            if (source_ != destination_) exchange(source_, destination_, destination_);
        } else if (ui::is_up(key)) {
            move_destination(0, -1);
        } else if (ui::is_down(key)) {
            move_destination(0, 1);
        } else if (key == ui::key_left || key == ui::key_left_keypad) {
            move_destination(-1, 0);
        } else if (key == ui::key_right || key == ui::key_right_keypad) {
            move_destination(1, 0);
        }
        return true;
    }

    JigsawPuzzle& puzzle_;
    const Grid grid_;
    Cell destination_{};
    Cell source_{};
    int x_ = 0;
    int y_ = 0;
    int buttons_ = 0;
};

}  // namespace

void run_play_screen(JigsawPuzzle& puzzle) { PlayScreen(puzzle).run(); }

void play_jigsaw(JigsawPuzzle& puzzle) {
    open_picture_screen();
    show_picture(true);
    ui::mouse_reset();
    // Comes after the reset, which would undo the pointer limits set here.
    fit_pointer_to_picture();
    ui::mouse_show();
    services::play_tune(services::Tune::start);
    ui::state.tick_counter = 0;
    ui::PlayClock clock;
    clock.start();
    run_play_screen(puzzle);
    // Read before the screen closes and the tune plays, so neither counts as playing time.
    const uint16_t play_ticks = clock.ticks();
    ui::mouse_hide();
    close_picture_screen();
    puzzle.solved = is_solved(puzzle);
    services::play_tune(puzzle.solved ? services::Tune::solved : services::Tune::failed);
    ui::show_menu(ui::MenuId::jigsaw);
    if (puzzle.solved && services::score_qualifies(services::game_jigsaw, play_ticks)) {
        services::show_high_scores(data::jigsaw_high_scores_title, services::game_jigsaw, true, play_ticks);
        ui::release_ok_button();
    }
}

}  // namespace jigsaw
