// iff_reader.h: the IFF ILBM reader for 4-, 16- and 256-colour pictures.
#pragma once

#include "graphics/byte_source.h"
#include "graphics/pcx_reader.h"
#include "graphics/picture.h"
#include "graphics/video_adapter.h"

namespace graphics {

// Reads an ILBM file from its first byte into `target` as palette indices. The depth
// comes from the plane count of the BMHD that follows the FORM header in `header`:
// 2, 4 or 8 planes; any other count gives -3 before anything changes. Otherwise 0.
int decode_iff(FileHeader header, ByteSource& source, Picture& target, VideoAdapter adapter);

}  // namespace graphics
