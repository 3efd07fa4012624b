// file_selector_name.h: the file selector's name field: an 8.3 name or a pattern,
// edited at a cursor.
#pragma once

#include <array>
#include <cstdint>

namespace ui {

constexpr int name_field_chars = 12;

class NameField {
public:
    const char* text() const { return text_.data(); }
    int length() const { return length_; }
    int cursor() const { return cursor_; }
    bool empty() const { return length_ == 0; }
    bool has_wildcard() const;

    void clear();
    void set(const char* name);  // at most 12 characters; cursor 0
    // Typing by the 8.3 rules; false when the character is not taken.
    bool type(uint8_t character);
    void backspace();
    void remove_at_cursor();
    void cursor_left();
    void cursor_right();
    void home_cursor() { cursor_ = 0; }

private:
    void cut_at(int index);

    std::array<char, name_field_chars + 1> text_{};
    int length_ = 0;
    int cursor_ = 0;
};

}  // namespace ui
