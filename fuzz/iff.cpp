// iff.cpp: fuzz target for the IFF ILBM reader: chunk walking with any lengths,
// ByteRun1 runs across plane rows, any plane count in the BMHD.
#include "fuzz/fuzz_check.h"
#include "fuzz/picture_input.h"
#include "graphics/iff_reader.h"
#include "graphics/picture_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static graphics::Picture target;
    const auto header = fuzz::file_header(data, size);
    graphics::has_picture_size(graphics::recognise_format(header), header);
    graphics::MemoryByteSource source({data, size});
    const int result = graphics::decode_iff(header, source, target, fuzz::adapter_for(size));
    fuzz::check(result == 0 || result == -3, "the IFF reader answers 0 or -3");
    return 0;
}
