// ui_state.cpp: the text-mode interface's state and its start-up values.
#include "ui/ui_state.h"

#include <cstring>

namespace ui {

MenuTextBlock::MenuTextBlock() {
    for (int i = 0; i < data::menu_string_count; ++i) {
        offsets[size_t(i)] = uint16_t(bytes.size());
        const char* text = data::initial_menu_texts[size_t(i)];
        bytes.insert(bytes.end(), text, text + std::strlen(text) + 1);
    }
}

UiState state;

void reset_state() { state = UiState{}; }

}  // namespace ui
