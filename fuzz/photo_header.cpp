// photo_header.cpp: fuzz target for the photo import's header reader: any bytes give
// nothing, or a size of at least a pixel each way on a canvas that holds it and an
// orientation of 1 to 8, read within the bytes.
#include "fuzz/fuzz_check.h"
#include "hosts/import/photo_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto header = import::read_photo_header({data, size});
    if (!header) return 0;
    fuzz::check(header->width > 0 && header->height > 0, "a photo is at least one pixel each way");
    fuzz::check(header->canvas_width >= header->width && header->canvas_height >= header->height,
                "the canvas holds the image");
    fuzz::check(header->orientation >= 1 && header->orientation <= 8, "an EXIF orientation is 1 to 8");
    return 0;
}
