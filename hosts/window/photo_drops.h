// photo_drops.h: photos dropped on the window, each imported into the game
// directory's PICTURES by tangloo-import on a thread of its own, so the window never
// waits for one; the program sees the picture in its next directory listing.
#pragma once

#include <filesystem>
#include <thread>
#include <vector>

namespace window {

class PhotoDrops {
public:
    explicit PhotoDrops(std::filesystem::path game_directory) : game_directory_(std::move(game_directory)) {}
    ~PhotoDrops();  // waits for the imports still running
    PhotoDrops(const PhotoDrops&) = delete;
    PhotoDrops& operator=(const PhotoDrops&) = delete;

    void dropped(const std::filesystem::path& photo);

private:
    std::filesystem::path game_directory_;
    std::vector<std::thread> imports_;
};

}  // namespace window
