// file_selector_state.h: what the open file selector knows.
#pragma once

#include <array>

#include "ui/file_selector/file_selector_list.h"
#include "ui/file_selector/file_selector_name.h"

namespace ui {

// Gathers the list with its scroll position, the name field and the flags that the dialog's parts
// share. As -1 lies below every list index, no_selection fails range tests by itself.
constexpr int no_selection = -1;

struct SelectorState {
    EntryList list;
    NameField name;
    int top = 0;
    int selection = no_selection;
    int thumb = 0;
    std::array<char, name_field_chars + 1> mask{};
    bool alt_shown = false;
    bool list_valid = false;
    bool redraw_needed = false;
};

}  // namespace ui
