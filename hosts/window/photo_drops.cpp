// photo_drops.cpp: hands each dropped photo to the import.
#include "hosts/window/photo_drops.h"

#include "hosts/kit/import_hand_over.h"

namespace window {

PhotoDrops::~PhotoDrops() {
    for (std::thread& import : imports_) import.join();
}

void PhotoDrops::dropped(const std::filesystem::path& photo) {
    imports_.emplace_back([photo, directory = game_directory_] { hosts::import_dropped_photo(photo, directory); });
}

}  // namespace window
