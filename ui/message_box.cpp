// message_box.cpp: the centred red dialog with a row of buttons.
#include "ui/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/bracket_text.h"
#include "ui/input.h"
#include "ui/screen.h"
#include "ui/ui_state.h"

namespace ui {
namespace {

// Builds the last part in place, opening a new one at each '|'. The result is never empty: ""
// gives one empty part, and a trailing '|' adds an empty part at the end.
std::vector<std::string> split(const char* text) {
    std::vector<std::string> parts(1);
    for (const char* p = text; *p; ++p) {
        if (*p == '|') parts.emplace_back();
        else parts.back() += *p;
    }
    return parts;
}

struct Button {
    int left = 0, top = 0, right = 0, bottom = 0;
    unsigned char hotkey = 0;
};

}  // namespace

// Lays out the box from the longest line and longest label, then polls mouse and keyboard until a
// button is chosen. popup_image holds the covered screen from start to finish, so nothing else may
// save into it while the dialog is open.
int message_box(const char* text, const char* buttons) {
    const KeepButtonBackground keep;  // the pressed button goes with the screen put back
    const auto lines = split(text);
    std::vector<BracketText> labels;
    for (const auto& label : split(buttons)) {
        // At most ten buttons are kept; later labels are dropped.
        if (labels.size() == 10) break;
        labels.push_back(parse_bracket_text(label));
    }
    int longest_line = 0, longest_label = 0;
    for (const auto& line : lines) longest_line = std::max(longest_line, int(line.size()));
    for (const auto& label : labels) longest_label = std::max(longest_label, int(label.shown.size()));

    const int count = int(labels.size());
    const int bw = longest_label + 4;
    const int pitch = bw + 2;
    // Wide enough for the text or the button row, whichever needs more. With lines up to 13
    // characters and two labels up to 3, bw is 7, pitch 9, and width is max(17, 22) = 22.
    const int width = std::max(longest_line + 4, pitch * count + 4);
    const int height = int(lines.size()) + 6;

    mouse_hide();
    save_screen(state.popup_image);
    draw_shadow_box(40 - width / 2, 12 - height / 2, width, height, 0x4E, nullptr);
    for (size_t i = 0; i < lines.size(); ++i)
        put_text(40 - int(lines[i].size()) / 2, 14 - height / 2 + int(i), 0x4F, lines[i].c_str(), nullptr);

    // The buttons start right below the text. Two lines give height 8: the box covers rows 8 to
    // 15, text is on rows 10 and 11, and the buttons fill rows 12 to 14.
    const int r = 14 - height / 2 + int(lines.size());
    const int x0 = 40 - (pitch * count - 2) / 2;
    std::vector<Button> rects;
    for (int j = 0; j < count; ++j) {
        const int left = x0 + j * pitch;
        // The double frame marks the button that Enter chooses.
        if (j == 0) draw_double_box(left, r, bw, 3, 0x4F, nullptr);
        else draw_single_box(left, r, bw, 3, 0x4F, nullptr);
        const auto& label = labels[size_t(j)];
        const int text_column = left + (bw - int(label.shown.size())) / 2;
        put_text(text_column, r + 1, 0x4F, label.shown.c_str(), nullptr);
        if (label.hotkey_index >= 0) put_char(text_column + label.hotkey_index, r + 1, 0x4E, label.hotkey, nullptr);
        // Edges are inclusive, and the hotkey is stored folded because typed letters are folded
        // before the comparison.
        rects.push_back({left, r, left + bw - 1, r + 2, fold_upper(label.hotkey)});
    }
    mouse_show();

    int chosen = 0;
    while (chosen == 0) {
        read_mouse_state();
        if (state.mouse.buttons == button_left) {
            for (int j = 0; j < count; ++j) {
                const Button& b = rects[size_t(j)];
                if (state.mouse.column >= b.left && state.mouse.column <= b.right && state.mouse.row >= b.top && state.mouse.row <= b.bottom) {
                    chosen = j + 1;
                    mouse_hide();
                    invert_button(b.left, bw, r);
                    mouse_show();
                    // Waits here so that the button is no longer down when the caller next reads
                    // the mouse.
                    wait_mouse_release();
                    break;
                }
            }
            if (chosen) break;
        }
        if (key_ready() == 0) continue;
        uint8_t character = uint8_t(read_key());
        // Clearing bit 5 turns a small letter into its capital: 'n' 6Eh becomes 4Eh.
        if (character >= 0x61) character &= 0xDF;
        if (character == char_enter) {
            chosen = 1;
            break;
        }
        if (character == 0) continue;
        for (int j = 0; j < count; ++j) {
            if (rects[size_t(j)].hotkey != 0 && rects[size_t(j)].hotkey == character) {
                chosen = j + 1;
                break;
            }
        }
    }
    // The pointer is hidden while the saved cells go back, as it was when they were copied.
    mouse_hide();
    restore_screen(state.popup_image);
    mouse_show();
    return chosen;
}

}  // namespace ui
