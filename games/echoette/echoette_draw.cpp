// echoette_draw.cpp: drawing the Echoette play screen.
#include "games/echoette/echoette_draw.h"

#include "data/echoette_texts.h"
#include "games/echoette/echoette_state.h"
#include "services/high_scores.h"
#include "ui/input.h"
#include "ui/ui_state.h"

namespace echoette {

namespace {

constexpr uint8_t backdrop_attribute = 0x37;
constexpr uint8_t shade_character = 0xB1;
constexpr uint8_t unlit_attribute = 0x0F;
constexpr uint8_t heading_attribute = 0x4F;
constexpr uint8_t value_attribute = 0x4D;
// The PC timer ticks about 18.2 times a second; the whole number keeps the division simple, and
// the seconds shown are rounded down.
constexpr int ticks_per_second = 18;

// Writes to the visible screen, so the caller hides the pointer first. Five digits and the
// terminator fit any word up to 65535, and the blanks go first so that a shorter number leaves no
// old digit behind.
void put_value(int column, int row, uint16_t value) {
    char text[6];
    services::format_number(text, value);
    ui::put_text(column, row, value_attribute, "     ", nullptr);
    ui::put_text(column, row, value_attribute, text, nullptr);
}

}  // namespace

// The index is not checked and must be below max_buttons. The frame is three rows of five cells,
// the same area mouse_to_button tests, so the two sizes must change together.
void draw_button(int button, bool lit, ui::ScreenImage* target) {
    const ButtonInfo& info = button_table[size_t(button)];
    const uint8_t attribute = lit ? info.lit_attribute : unlit_attribute;
    const char middle[6] = {'\xBA', ' ', button_key(button), ' ', '\xBA', '\0'};
    // Only the visible screen has a pointer to protect; an image in memory is drawn without
    // touching it.
    if (!target) ui::mouse_hide();
    ui::put_text(info.column, info.row, attribute, "\xC9\xCD\xCD\xCD\xBB", target);
    ui::put_text(info.column, info.row + 1, attribute, middle, target);
    ui::put_text(info.column, info.row + 2, attribute, "\xC8\xCD\xCD\xCD\xBC", target);
    if (!target) ui::mouse_show();
}

void draw_buttons_unlit(int count) {
    for (int b = 0; b < count; ++b) draw_button(b, false, nullptr);
}

// Everything is composed in work_image and shown in one go, so the player never sees a half-drawn
// screen.
void build_play_screen() {
    ui::ScreenImage& image = ui::state.work_image;
    ui::fill_image(image, shade_character, backdrop_attribute);
    ui::draw_shadow_box(20, 1, 40, 3, 0x4E, &image);
    ui::put_text(36, 2, heading_attribute, data::echoette_title, &image);
    ui::draw_shadow_box(2, 1, 15, 6, 0x4C, &image);
    ui::put_text(4, 2, heading_attribute, data::echoette_status_heading, &image);
    ui::put_text(4, 4, value_attribute,
                 state.game.in_progress ? data::echoette_in_progress : data::echoette_not_started, &image);
    ui::draw_shadow_box(62, 1, 15, 6, 0x4C, &image);
    ui::put_text(65, 2, heading_attribute, data::echoette_count_heading, &image);
    ui::put_text(65, 4, heading_attribute, data::echoette_delay_heading, &image);
    char text[6];
    services::format_number(text, state.game.sequence_length);
    ui::put_text(67, 3, value_attribute, text, &image);
    // The limit is read as a signed word, as in replay_step_ticks. A limit of 90 ticks shows 5,
    // and 86 after one lowering shows 4.
    services::format_number(text, uint16_t(int16_t(state.game.time_limit) / ticks_per_second));
    ui::put_text(67, 5, value_attribute, text, &image);
    const int index = state.button_count_index;
    // Each step of the index moves the left edge by 4 and adds 8 to the width, so the box stays
    // centred: column 14 and width 52 for 4 buttons, column 2 and width 76 for 10. It must come
    // before the buttons, which are drawn on top.
    ui::draw_shadow_box(14 - 4 * index, 9, 52 + 8 * index, 13, 0x1E, &image);
    for (int b = 0; b < state.button_count(); ++b) draw_button(b, false, &image);
    ui::put_text(0, 24, heading_attribute, data::echoette_command_bar, &image);
    ui::mouse_hide();
    ui::present_screen(image);
    ui::mouse_show();
}

// Uses the same cells as build_play_screen, so a change of position has to be made in both.
void update_counters() {
    ui::mouse_hide();
    put_value(67, 3, state.game.sequence_length);
    put_value(67, 5, uint16_t(int16_t(state.game.time_limit) / ticks_per_second));
    ui::mouse_show();
}

void show_in_progress() {
    ui::mouse_hide();
    ui::put_text(4, 4, value_attribute, data::echoette_in_progress, nullptr);
    ui::mouse_show();
}

}  // namespace echoette
