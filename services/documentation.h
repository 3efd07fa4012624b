// documentation.h: GAMEDOCS.DOC, shown as a pager and printed.
#pragma once

#include <cstdint>

#include "pc/far_ptr.h"

namespace services {

// The whole file in a DOS memory block, or a null pointer after reporting the problem.
pc::FarPtr load_documentation(uint32_t& size);
// The pager, and printing with its progress screen. Each answers whether it covered
// the screen (the caller then redraws its own); after a message alone it did not.
[[nodiscard]] bool view_documentation();
[[nodiscard]] bool print_documentation();

// Sends `count` bytes to BIOS printer port `port`; sets `flag` to 1 when the printer
// fails; stops early, without error, when Esc is pressed.
void print_text(uint32_t count, int port, const uint8_t* text, uint16_t& flag);

}  // namespace services
