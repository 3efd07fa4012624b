// import_photo.h: one photo file made into a 320 x 200 GIF87a picture in a PICTURES
// directory, under a name of its own that overwrites nothing.
#pragma once

#include <filesystem>

#include "hosts/import/picture_making.h"

namespace import {

ImportResult import_photo(const std::filesystem::path& photo, const std::filesystem::path& pictures,
                          const ImportOptions& options);

}  // namespace import
