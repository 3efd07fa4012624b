// cp437.h: code page 437 as Unicode and back, for hosts that show text outside the
// PC and take the characters their own keyboards type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

char32_t cp437_to_unicode(uint8_t byte);
void append_utf8(std::string& out, char32_t code_point);

// The code page 437 byte that shows a printable Unicode character, if one does (the
// control range's pictures are glyphs, not typed characters).
std::optional<uint8_t> cp437_of(char32_t code_point);
// The same for the first character of UTF-8 text; nothing for broken or cut-off text.
std::optional<uint8_t> cp437_of_utf8(std::string_view text);

}  // namespace machine
