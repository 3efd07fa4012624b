// cp437.h: code page 437 as Unicode, for hosts that show text outside the PC.
#pragma once

#include <cstdint>
#include <string>

namespace machine {

char32_t cp437_to_unicode(uint8_t byte);
void append_utf8(std::string& out, char32_t code_point);

}  // namespace machine
