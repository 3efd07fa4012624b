// high_score_dialog.cpp: the blue box that shows a game's five best results and, after
// a game, takes the new entry's name.
#include <cstring>

#include "services/high_score_table.h"
#include "services/high_scores.h"
#include "services/services_state.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace services {
namespace {

// Draws one game's table in a box over the current screen, then either waits for Ok or takes a
// name for a newly placed score. show_high_scores inserts the score before drawing, so the new row
// is already on view, blank, when enter_name starts editing it. Both waiting loops empty the key
// queue before they poll the mouse. Names are typed straight into state.high_score_table, and
// nothing here writes that table to disk.
constexpr int box_column = 20, box_row = 5, box_width = 40, box_height = 15;
constexpr int title_row = 7, first_entry_row = 9;
constexpr int place_column = 26, name_column = 28, score_column = 50;
constexpr int ok_column = 36, ok_row = 15, ok_width = 8, ok_height = 3;
constexpr uint8_t box_attribute = 0x1F, title_attribute = 0x1D, ok_frame_attribute = 0x1E;
constexpr uint8_t field_attribute = 0x3F;
constexpr int typed_characters = 19;  // the twentieth stays blank

// Takes a fresh mouse reading on each call; the left button must be the only one down, within
// columns 36-43 and rows 15-17.
bool ok_button_held() {
    ui::read_mouse_state();
    return ui::state.mouse.buttons == ui::button_left && ui::state.mouse.column >= ok_column &&
           ui::state.mouse.column < ok_column + ok_width && ui::state.mouse.row >= ok_row && ui::state.mouse.row < ok_row + ok_height;
}

void press_ok_button() {
    ui::mouse_hide();
    ui::invert_button(ok_column, ok_width, ok_row);
    ui::mouse_show();
}

void score_text(char* text, int game, uint16_t score) {
    if (lower_is_better(game)) {
        format_time(text, score);
        return;
    }
    format_number(text, score);
    if (game == game_leapstone) std::strcat(text, "%");
}

void draw_table(const char* title, int game) {
    ui::draw_shadow_box(box_column, box_row, box_width, box_height, box_attribute, nullptr);
    // Centres the title on the box: one of 10 characters starts at column 34 and ends at 43.
    ui::put_text(39 - int(std::strlen(title)) / 2, title_row, title_attribute, title, nullptr);
    for (int s = 0; s < entries_per_game; ++s) {
        const HighScoreEntry& entry = state.high_score_table[size_t(game * entries_per_game + s)];
        const int row = first_entry_row + s;
        const char place[3] = {char('1' + s), '.', '\0'};
        ui::put_text(place_column, row, box_attribute, place, nullptr);
        ui::put_text(name_column, row, box_attribute, entry.name, nullptr);
        // Holds the longest text: a time needs 8 characters and the NUL, a percentage at most 5
        // digits, the sign and the NUL.
        char score[10];
        score_text(score, game, entry.score);
        ui::put_text(score_column, row, box_attribute, score, nullptr);
    }
    ui::draw_double_box(ok_column, ok_row, ok_width, ok_height, ok_frame_attribute, nullptr);
    ui::put_char(39, ok_row + 1, title_attribute, 'O', nullptr);
    ui::put_char(40, ok_row + 1, box_attribute, 'k', nullptr);
}

void wait_for_ok() {
    for (;;) {
        if (ui::key_ready()) {
            if ((ui::read_key() & 0xFF) == ui::char_enter) break;
            continue;
        }
        if (ok_button_held()) {
            press_ok_button();
            break;
        }
    }
    // Waits out the click that closed the box, so that whatever runs next does not find the button
    // still down.
    ui::wait_mouse_release();
}

// The name so far, then underscores to the end of the field, and the cursor cell.
void draw_name_field(const HighScoreEntry& entry, int row, int typed) {
    char field[name_length + 2];
    // Cells not yet typed hold blanks in the entry but show as underscores: after three letters,
    // 17 underscores follow and the cursor cell is column 31.
    for (int i = 0; i < name_length; ++i) field[i] = i < typed ? entry.name[i] : '_';
    field[name_length] = ' ';
    field[name_length + 1] = '\0';
    ui::mouse_hide();
    ui::put_text(name_column, row, field_attribute, field, nullptr);
    ui::toggle_background(name_column + typed, row, 1, field_attribute, nullptr);
    ui::mouse_show();
}

// Expects the blank name that insert_score leaves. Each key changes the entry at once, so ending
// the loop needs no copying and keeps whatever has been typed.
void enter_name(HighScoreEntry& entry, int row) {
    int typed = 0;
    draw_name_field(entry, row, typed);
    for (;;) {
        if (ui::key_ready()) {
            const uint8_t character = uint8_t(ui::read_key() & 0xFF);
            if (character == ui::char_enter || ui::fold_upper(character) == 'O') break;
            if (character >= 0x20 && character <= 0x7C) {
                if (typed < typed_characters) {
                    entry.name[typed++] = char(character);
                    draw_name_field(entry, row, typed);
                }
            } else if (character == ui::char_backspace && typed > 0) {
                // Putting a blank back keeps the name padded to its full 20 characters.
                entry.name[--typed] = ' ';
                draw_name_field(entry, row, typed);
            }
            continue;
        }
        if (ok_button_held()) {
            press_ok_button();
            break;
        }
    }
    ui::wait_mouse_release();
}

}  // namespace

void show_high_scores(const char* title, int game, bool is_new, uint16_t score) {
    if (game < 0 || game >= games) return;
    if (!title) title = "";
    int place = 0;
    if (is_new) {
        const int slot = qualifying_slot(state.high_score_table, game, score);
        if (slot >= 0) {
            insert_score(state.high_score_table, game, slot, score);
            place = slot + 1;
        }
    }
    const ui::KeepButtonBackground keep;  // the pressed Ok goes with the screen put back
    // The pointer is hidden first so that it does not become part of the saved screen.
    ui::mouse_hide();
    ui::save_screen(ui::state.popup_image);
    draw_table(title, game);
    ui::mouse_show();
    // Place 0 means nothing was inserted, so the table is only shown. A score put in slot 2 has
    // place 3: its entry is game * 5 + 2 and its name is typed on row 11.
    if (place == 0) wait_for_ok();
    else enter_name(state.high_score_table[size_t(game * entries_per_game + place - 1)], first_entry_row + place - 1);
    ui::mouse_hide();
    ui::restore_screen(ui::state.popup_image);
    ui::mouse_show();
}

}  // namespace services
