// huecrack_options.cpp: the Huecrack difficulty menu (menu 4).
#include "games/huecrack/huecrack_options.h"

#include <cstring>

#include "data/huecrack_texts.h"
#include "games/huecrack/huecrack_state.h"
#include "ui/menu_loop.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace huecrack {

namespace {

constexpr int blanks_item = 2;
constexpr int blanks_first_char = 16;  // "Yes" or "No " at characters 16-18 of the stored item

// Item numbers as the menu loop reports them, counted from 1; blanks must stay equal to
// blanks_item.
enum Item : int { width = 1, blanks = 2, colours = 3, back = 4 };

const char* blanks_text() { return state.game.blanks_allowed ? data::huecrack_blanks_yes : data::huecrack_blanks_no; }

// Brings the stored menu line in step with the setting before the menu is shown, since the setting
// may have changed since the last visit.
void write_blanks_text_into_menu() {
    char* text = ui::menu_text(45 + blanks_item);
    // The line must have at least 19 characters for the copy to stay inside it. Three characters
    // go in without a terminator, hence the padded "No ".
    if (std::strlen(text) >= size_t(blanks_first_char + 3)) std::memcpy(text + blanks_first_char, blanks_text(), 3);
}

// Only the progress is dropped; the old pieces stay on the board until new_huecrack_game empties
// it.
void clear_game() {
    state.game.current_column = 0;
    state.game.current_place = 0;
    state.game.game_won = 0;
    state.game.game_in_progress = 0;
}

}  // namespace

void run_huecrack_options() {
    // Kept to compare on the way out: a setting changed and then changed back leaves the game
    // alone.
    const uint16_t old_width = state.game.width_choice;
    const uint16_t old_colours = state.game.colour_choice;
    const uint16_t old_blanks = state.game.blanks_allowed;

    write_blanks_text_into_menu();
    ui::run_menu_loop(ui::MenuId::huecrack_difficulty, back, state.options_menu_highlight, [](int item) {
        if (item == width) {
            const int button = ui::message_box(data::huecrack_width_question, data::huecrack_width_buttons);
            // Answers 1 to 3 become choices 0 to 2; any other answer keeps the old width.
            if (button >= 1 && button <= 3) state.game.width_choice = uint16_t(button - 1);
            ui::release_ok_button();
        } else if (item == blanks) {
            // Any non-zero value counts as yes and turns to 0, so the setting is 0 or 1 from here
            // on.
            state.game.blanks_allowed = uint16_t(1 - (state.game.blanks_allowed ? 1 : 0));
            ui::patch_menu_item(ui::MenuId::huecrack_difficulty, blanks_item, blanks_first_char, blanks_text(), 3);
            ui::release_ok_button();  // chosen with "O", the Ok button was shown pressed
        } else if (item == colours) {
            const int button = ui::message_box(data::huecrack_colours_question, data::huecrack_colours_buttons);
            if (button >= 1 && button <= 3) state.game.colour_choice = uint16_t(button - 1);
            ui::release_ok_button();
        }
        return ui::AfterItem::stay;
    });

    if (state.game.width_choice != old_width || state.game.colour_choice != old_colours || state.game.blanks_allowed != old_blanks)
        clear_game();
    // Whichever order the two were chosen in, five places never play with four colours.
    mend_colour_choice(state.game);
    ui::show_menu(ui::MenuId::huecrack);
}

}  // namespace huecrack
