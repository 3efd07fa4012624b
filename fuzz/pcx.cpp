// pcx.cpp: fuzz target for PCX recognition, the size test and the PCX reader.
#include "fuzz/fuzz_check.h"
#include "fuzz/picture_input.h"
#include "graphics/picture_format.h"
#include "graphics/pcx_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static graphics::Picture target;
    const auto header = fuzz::file_header(data, size);
    graphics::has_picture_size(graphics::recognise_format(header), header);
    graphics::MemoryByteSource source({data, size});
    const int result = graphics::decode_pcx(header, source, target, fuzz::adapter_for(size));
    fuzz::check(result == 0 || result == -3, "the PCX reader answers 0 or -3");
    return 0;
}
