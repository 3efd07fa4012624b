// gif.cpp: fuzz target for the GIF reader: any bytes end the decoding within the
// code tables, the stack and the picture, and leave the colour count it can hold.
#include "fuzz/fuzz_check.h"
#include "fuzz/picture_input.h"
#include "graphics/gif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static graphics::Picture target;  // 64 KB, kept off the stack
    graphics::MemoryByteSource source({data, size});
    fuzz::check(graphics::decode_gif(source, target, fuzz::adapter_for(size)) == 0, "the GIF reader always succeeds");
    fuzz::check(target.colour_count >= 2 && target.colour_count <= 256, "a GIF has 2 to 256 colours");
    return 0;
}
