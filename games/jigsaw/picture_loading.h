// picture_loading.h: loading a picture or a saved puzzle chosen by the player, and
// saving the puzzle in progress.
#pragma once

#include <cstdint>

#include "games/jigsaw/puzzle_file.h"

namespace graphics {

// Results of load_picture_file.
constexpr int16_t load_ok = 0;
constexpr int16_t load_unrecognised = -1;
constexpr int16_t load_nothing_chosen = -2;
constexpr int16_t load_wrong_size = -3;
constexpr int16_t load_damaged_puzzle = -4;  // a JIGSAW file whose grid cannot be played

// Lets the player choose a file ("*.*"), recognises GIF87a, IFF ILBM, PCX or JIGSAW,
// tests the 320 x 200 size, shows the loading notice and reads the picture converted
// for the selected adapter. `difficulty` and `piece_map` change only when a puzzle
// file loads. On -1, -2 and -3 the previous picture stays as it was.
int16_t load_picture_file(uint16_t& difficulty, PieceMapWords& piece_map);

// The same without the file selector, for a path already known.
int16_t load_picture_path(const char* path, uint16_t& difficulty, PieceMapWords& piece_map);

// Lets the player choose a file name and writes the puzzle file: 0 when written, -1
// when nothing was chosen or a write failed, a positive DOS error code when the file
// cannot be created.
int save_puzzle_file(const uint16_t& difficulty, const PieceMapWords& piece_map);
int save_puzzle_path(const char* path, const uint16_t& difficulty, const PieceMapWords& piece_map);

}  // namespace graphics
