// picture_load.cpp: fuzz target for the whole picture-load path through the emulated
// DOS: the file on drive C:, recognition by its first bytes, the size test, the
// buffered byte reader, the format's reader and the conversion for the adapter. A
// picture that loads is then saved as a puzzle file and must load again.
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_machine.h"
#include "fuzz/picture_input.h"
#include "games/jigsaw/jigsaw_grid.h"
#include "games/jigsaw/picture_loading.h"

namespace {

// Difficulty 0 with every piece in its own place, as a fresh puzzle has it.
graphics::PieceMapWords solved_map() {
    graphics::PieceMapWords map{};
    const jigsaw::Grid grid = jigsaw::grid_for(0);
    for (int column = 0; column < grid.columns; ++column)
        for (int row = 0; row < grid.rows; ++row)
            map[size_t(column * jigsaw::max_rows + row)] = uint16_t(column * grid.rows + row);
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzMachine& pc = fuzz::FuzzMachine::get();
    graphics::select_adapter(fuzz::adapter_for(size));
    pc.put_file("PICTURE.DAT", data, size);
    uint16_t difficulty = 0;
    graphics::PieceMapWords piece_map = solved_map();
    const int16_t result = graphics::load_picture_path("C:\\PICTURE.DAT", difficulty, piece_map);
    fuzz::check(result >= graphics::load_damaged_puzzle && result <= graphics::load_ok && result != graphics::load_nothing_chosen,
                "a load answers with one of its results");
    if (result != graphics::load_ok) return 0;
    if (!graphics::puzzle_fields_valid(difficulty, piece_map)) {
        difficulty = 0;  // a picture file: the puzzle starts at the first grid
        piece_map = solved_map();
    }
    fuzz::check(graphics::save_puzzle_path("C:\\SAVED.JIG", difficulty, piece_map) == 0, "the puzzle is saved");
    uint16_t loaded_difficulty = 0;
    graphics::PieceMapWords loaded_map{};
    fuzz::check(graphics::load_picture_path("C:\\SAVED.JIG", loaded_difficulty, loaded_map) == graphics::load_ok,
                "a puzzle the program saved loads again");
    fuzz::check(loaded_difficulty == difficulty && loaded_map == piece_map, "a saved puzzle keeps its grid");
    return 0;
}
