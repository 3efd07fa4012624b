// cpu.h: what the program asks of the processor itself.
#pragma once

namespace pc {

// HLT: sleep until the next interrupt (timer tick, key, mouse). Tick waits use it
// instead of spinning on the BIOS tick count.
void halt();

}  // namespace pc
