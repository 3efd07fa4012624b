// scramblet_draw.cpp: drawing the Scramblet play screen.
#include "games/scramblet/scramblet_draw.h"

#include <cstring>

#include "data/scramblet_texts.h"
#include "games/scramblet/scramblet_state.h"
#include "services/high_scores.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace scramblet {

namespace {

// Paints the play screen by two routes: build_play_screen composes the panels in the work image
// and presents them at once, and the other functions write straight to the visible screen, with
// the mouse hidden around each write. All of them read the shared state and none changes the game.
// The cursor is a toggled cell rather than a drawn one, so a caller toggles it off before the
// position moves and on again afterwards, unless the answer line is rewritten in between.
constexpr uint8_t backdrop_attribute = 0x37;
constexpr uint8_t shade_character = 0xB1;
constexpr uint8_t heading_attribute = 0x4F;
constexpr uint8_t value_attribute = 0x4D;
constexpr uint8_t box_attribute = 0x1E;
constexpr uint8_t jumble_attribute = 0x1F;

struct Place {
    int column = 0;
    int row = 0;  // the jumble's letters; the answer line is below
};

// One at a time, the word is centred by its length: five letters start at column 39 - 2 = 37. In
// the grid only the index counts: jumble 7 stands at column 23, row 15.
Place place_of(int i, GameMode mode) {
    const Jumble& j = state.game.jumbles[size_t(i)];
    if (is_one_at_a_time(mode)) return {single_column(j.length()), single_row};
    return {multi_column(i), multi_row(i)};
}

// The answer line: L underscores and a blank, then the answer over them.
void put_answer_line(const Jumble& j, Place place) {
    // Zero-filled, so the line stays terminated after the underscores and the blank. The blank
    // overwrites the cell behind the last letter, where the cursor stands once the answer is full.
    char line[word_buffer_bytes + 1] = {};
    const int length = j.length();
    std::memset(line, '_', size_t(length));
    line[length] = ' ';
    ui::put_text(place.column, place.row + 1, jumble_attribute, line, nullptr);
    ui::put_text(place.column, place.row + 1, jumble_attribute, j.answer.data(), nullptr);
}

void put_jumble(int i, GameMode mode) {
    const Jumble& j = state.game.jumbles[size_t(i)];
    const Place place = place_of(i, mode);
    ui::put_text(place.column, place.row, jumble_attribute, j.jumble.data(), nullptr);
    put_answer_line(j, place);
}

}  // namespace

void toggle_cursor() {
    const ScrambletGame& game = state.game;
    // Solving the last word one at a time leaves current at 18, one past the array, so it has to
    // be tested before any indexing.
    if (game.current >= jumble_count) return;
    const Place place = place_of(game.current, state.game_mode);
    ui::mouse_hide();
    ui::toggle_background(place.column + game.cursor_position, place.row + 1, 1, jumble_attribute, nullptr);
    ui::mouse_show();
}

// The mode is a parameter so that a finished game can show all eighteen words whatever mode it was
// played in.
void draw_jumbles(GameMode mode) {
    const ScrambletGame& game = state.game;
    ui::mouse_hide();
    ui::draw_shadow_box(2, 9, 76, 13, box_attribute, nullptr);
    if (is_one_at_a_time(mode)) {
        if (game.current < jumble_count) put_jumble(game.current, mode);
    } else {
        // groups_shown 0, 1 and 2 give 6, 12 and 18 jumbles in the six-at-a-time modes.
        const int shown = jumbles_shown(game, mode);
        for (int i = 0; i < shown && i < jumble_count; ++i) put_jumble(i, mode);
    }
    ui::mouse_show();
    // The redraw has wiped the cursor, so one toggle turns it on. toggle_cursor places it by
    // state.game_mode, not by `mode`; callers that pass another mode have in_progress at 0.
    if (game.in_progress) toggle_cursor();
}

void redraw_answer_line() {
    const ScrambletGame& game = state.game;
    if (game.current >= jumble_count) return;
    ui::mouse_hide();
    put_answer_line(game.jumbles[game.current], place_of(game.current, state.game_mode));
    ui::mouse_show();
    // The line was just rewritten in its plain attribute, so this toggle always turns the cursor
    // on.
    toggle_cursor();
}

void draw_counter() {
    // Room for the five digits of the largest 16-bit number and the NUL.
    char text[6];
    services::format_number(text, state.game.correct_count);
    ui::mouse_hide();
    // Five blanks first, so that no digit of a longer number stays behind a shorter one.
    ui::put_text(68, 4, value_attribute, "     ", nullptr);
    ui::put_text(68, 4, value_attribute, text, nullptr);
    ui::mouse_show();
}

void draw_status(const char* text) {
    ui::mouse_hide();
    ui::put_text(4, 4, value_attribute, text, nullptr);
    ui::mouse_show();
}

void build_play_screen() {
    ui::ScreenImage& image = ui::state.work_image;
    ui::fill_image(image, shade_character, backdrop_attribute);
    ui::draw_shadow_box(20, 1, 40, 3, 0x4E, &image);
    ui::put_text(33, 2, heading_attribute, data::scramblet_title, &image);
    ui::draw_shadow_box(2, 1, 15, 6, 0x4C, &image);
    ui::put_text(4, 2, heading_attribute, data::scramblet_status_heading, &image);
    ui::put_text(4, 4, value_attribute,
                 state.game.in_progress ? data::scramblet_in_progress : data::scramblet_not_started, &image);
    ui::draw_shadow_box(62, 1, 15, 6, 0x4C, &image);
    ui::put_text(66, 2, heading_attribute, data::scramblet_counter_heading, &image);
    ui::draw_shadow_box(2, 9, 76, 13, box_attribute, &image);
    ui::put_text(0, 24, heading_attribute, data::scramblet_command_bar, &image);
    ui::mouse_hide();
    ui::present_screen(image);
    ui::mouse_show();
    // The counter and the jumbles go to the visible screen, so they must follow present_screen,
    // which would paint over them.
    draw_counter();
    // At most one of these two flags is set. A game ended by showing its solutions has neither,
    // and its box stays empty on return.
    if (state.game.in_progress) draw_jumbles(state.game_mode);
    if (state.game.game_won) draw_jumbles(GameMode::eighteen_at_a_time);
}

}  // namespace scramblet
