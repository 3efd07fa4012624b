// bracket_text.cpp: taking "[Y]es" apart.
#include "ui/bracket_text.h"

namespace ui {

// Copies the label but drops the brackets around the first bracketed single character, so "[Y]es"
// gives "Yes", hotkey 'Y' and index 0, while later or incomplete brackets stay as text.
BracketText parse_bracket_text(const std::string& text) {
    BracketText result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '[' && result.hotkey_index < 0 && i + 2 < text.size() && text[i + 2] == ']') {
            result.hotkey_index = int(result.shown.size());
            result.hotkey = static_cast<unsigned char>(text[i + 1]);
            result.shown += text[i + 1];
            i += 2;
            continue;
        }
        result.shown += text[i];
    }
    return result;
}

}  // namespace ui
