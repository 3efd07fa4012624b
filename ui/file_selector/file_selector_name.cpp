// file_selector_name.cpp: editing the name field by the 8.3 rules.
#include "ui/file_selector/file_selector_name.h"

#include <cstring>

#include "ui/input.h"

namespace ui {

namespace {

// Edits the name in a fixed buffer of twelve characters and a NUL, refusing a typed character that
// would break the limits of eight before the dot and three after it. The searches use strchr on
// the buffer, so every edit has to keep the NUL behind the last character. The cursor stays
// between 0 and 11, which keeps it inside the drawn field.
constexpr int base_chars = 8;
constexpr int extension_chars = 3;

// Lower case is absent because type folds the character before asking.
bool accepted(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr(".*?@!_", c) != nullptr;
}

}  // namespace

bool NameField::has_wildcard() const {
    return std::strchr(text_.data(), '*') != nullptr || std::strchr(text_.data(), '?') != nullptr;
}

void NameField::clear() {
    text_.fill('\0');
    length_ = 0;
    cursor_ = 0;
}

// clear has filled the buffer with NULs, so the copied name is terminated without a further write.
void NameField::set(const char* name) {
    clear();
    while (length_ < name_field_chars && name[length_] != '\0') {
        text_[size_t(length_)] = name[length_];
        ++length_;
    }
}

bool NameField::type(uint8_t character) {
    const uint8_t c = ui::fold_upper(character);
    if (!accepted(c)) return false;
    const char* dot_at = std::strchr(text_.data(), '.');
    const int dot = dot_at ? int(dot_at - text_.data()) : -1;
    // In "FILE.TX" the dot is at 4, so base is 4 and extension 2; without a dot the whole text
    // counts as base.
    const int base = dot >= 0 ? dot : length_;
    const int extension = dot >= 0 ? length_ - dot - 1 : 0;
    if (c == '.' && dot >= 0) return false;
    const bool in_base = dot < 0 || cursor_ <= dot;
    if (in_base && base >= base_chars) {
        // A full base name takes only the dot, and only at the end.
        if (c != '.' || cursor_ != length_) return false;
    } else if (!in_base && extension >= extension_chars) {
        return false;
    }
    if (c == '.') {
        // The dot splits what is there: neither side may grow beyond its limit.
        if (cursor_ > base_chars || length_ - cursor_ > extension_chars) return false;
    }
    if (length_ >= name_field_chars) return false;
    // Noted before the length grows. Only typing at the end advances the cursor; an insertion
    // leaves it on the new character.
    const bool at_end = cursor_ >= length_;
    for (int i = length_; i > cursor_; --i) text_[size_t(i)] = text_[size_t(i - 1)];
    text_[size_t(cursor_)] = char(c);
    ++length_;
    text_[size_t(length_)] = '\0';
    if (at_end && cursor_ < name_field_chars - 1) ++cursor_;
    return true;
}

void NameField::cut_at(int index) {
    for (int i = index; i <= name_field_chars; ++i) text_[size_t(i)] = '\0';
    length_ = index;
}

// Steps back first and then removes what is there. With the cursor behind the dot of "FILE.TXT",
// "FILE" remains with the cursor at its end.
void NameField::backspace() {
    if (cursor_ == 0) return;
    --cursor_;
    if (text_[size_t(cursor_)] == '.') {
        cut_at(cursor_);  // the extension goes with the dot
        return;
    }
    for (int i = cursor_; i < length_; ++i) text_[size_t(i)] = text_[size_t(i + 1)];
    --length_;
}

void NameField::remove_at_cursor() {
    if (cursor_ >= length_) return;
    if (text_[size_t(cursor_)] == '.') {
        cut_at(cursor_);
        return;
    }
    // The last step copies the NUL down, so the shortened text stays terminated.
    for (int i = cursor_; i < length_; ++i) text_[size_t(i)] = text_[size_t(i + 1)];
    --length_;
}

void NameField::cursor_left() {
    if (cursor_ > 0) --cursor_;
}

void NameField::cursor_right() {
    if (cursor_ < length_ && cursor_ < name_field_chars - 1) ++cursor_;
}

}  // namespace ui
