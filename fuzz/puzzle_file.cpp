// puzzle_file.cpp: fuzz target for the JIGSAW puzzle file: any bytes read without
// harm, and every puzzle the check accepts is written (on the adapter the input's
// length picks, its pixels taken as that adapter's format) and read back unchanged
// and accepted again: the check must take every file the program writes.
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/picture_input.h"
#include "games/jigsaw/puzzle_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static graphics::Picture target;
    uint16_t difficulty = 0;
    graphics::PieceMapWords piece_map{};
    {
        graphics::MemoryByteSource source({data, size});
        graphics::decode_puzzle(source, target, difficulty, piece_map);
    }
    if (!graphics::puzzle_fields_valid(difficulty, piece_map)) return 0;

    std::vector<uint8_t> written;
    const auto append = [&written](std::span<const uint8_t> bytes) {
        written.insert(written.end(), bytes.begin(), bytes.end());
        return true;
    };
    fuzz::check(graphics::encode_puzzle(append, target, fuzz::adapter_for(size), difficulty, piece_map) == 0,
                "a puzzle is written");
    fuzz::check(written.size() == graphics::puzzle_file_bytes, "a written puzzle file has its full size");
    uint16_t read_difficulty = 0;
    graphics::PieceMapWords read_map{};
    graphics::MemoryByteSource again(written);
    graphics::read_puzzle_fields(again, read_difficulty, read_map);
    fuzz::check(read_difficulty == difficulty && read_map == piece_map, "a written puzzle reads back unchanged");
    fuzz::check(graphics::puzzle_fields_valid(read_difficulty, read_map), "a written puzzle is accepted again");
    return 0;
}
