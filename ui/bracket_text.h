// bracket_text.h: labels with a [hotkey]: the text as shown and where its hotkey is.
#pragma once

#include <string>

namespace ui {

struct BracketText {
    std::string shown;         // without the brackets
    int hotkey_index = -1;     // position of the hotkey in `shown`, -1 when none
    unsigned char hotkey = 0;  // the hotkey character as written
};

BracketText parse_bracket_text(const std::string& text);

}  // namespace ui
