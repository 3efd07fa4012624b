// huecrack_save_file.cpp: the saved-game layout: button places, colour set, width,
// colours, place, column, board and hidden row, each word little-endian.
#include "games/huecrack/huecrack_save_file.h"

namespace huecrack {

namespace {

// Turns a game into a fixed block of 16-bit words and back. Writer and Reader each keep a running
// offset, so the order of the calls is the file layout: encode_saved_game and decode_saved_game
// must go through the same fields in the same order. Decoding checks the size, reads into a copy
// and hands that copy out only when fits_the_board accepts the values.
class Writer {
public:
    explicit Writer(SavedGame& bytes) : bytes_(bytes) {}
    // Low byte first: 0x1234 is stored as 0x34, 0x12. The offset is not checked, so the words
    // written must fit in SavedGame.
    void word(uint16_t value) {
        bytes_[offset_++] = uint8_t(value & 0xFF);
        bytes_[offset_++] = uint8_t(value >> 8);
    }

private:
    SavedGame& bytes_;
    size_t offset_ = 0;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // The bytes 0x34, 0x12 give 0x1234. There is no end check here; decode_saved_game relies on
    // having tested the size first.
    uint16_t word() {
        const uint16_t value = uint16_t(bytes_[offset_] | bytes_[offset_ + 1] << 8);
        offset_ += 2;
        return value;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

bool fits_the_board(const HuecrackGame& g) {
    // The choices are checked first because places() and the colour set test below depend on them.
    if (g.width_choice > 2 || g.colour_choice > 2) return false;
    if (g.width_choice == 2 && g.colour_choice == 0) return false;  // never written by a game
    const int n = g.places();
    // The column may equal guess_columns, which means that every column has been submitted; the
    // place must be a real one.
    if (g.current_column > guess_columns || g.current_place >= n) return false;
    // Buttons must lie on the 80 by 25 text screen, counted from 0.
    for (const ButtonPlace& place : g.button_places)
        if (place.column > 79 || place.row > 24) return false;
    if (!colour_set_valid(g)) return false;
    for (const uint16_t cell : g.board)
        if (cell != empty_cell && !is_piece_colour(cell)) return false;
    for (int p = 0; p < max_places; ++p) {
        const uint16_t hidden = g.hidden_row[size_t(p)];
        // Places beyond the width must be empty; those within it may be empty or hold a piece
        // colour.
        if (p >= n ? hidden != empty_cell : (hidden != empty_cell && !is_piece_colour(hidden))) return false;
    }
    return true;
}

}  // namespace

SavedGame encode_saved_game(const HuecrackGame& game) {
    SavedGame bytes{};
    Writer out(bytes);
    for (const ButtonPlace& place : game.button_places) {
        out.word(place.column);
        out.word(place.row);
    }
    for (const uint16_t colour : game.colour_set) out.word(colour);
    out.word(game.width_choice);
    out.word(game.colour_choice);
    out.word(game.current_place);
    out.word(game.current_column);
    for (const uint16_t cell : game.board) out.word(cell);
    for (const uint16_t hidden : game.hidden_row) out.word(hidden);
    return bytes;
}

std::optional<HuecrackGame> decode_saved_game(std::span<const uint8_t> bytes, const HuecrackGame& game) {
    if (bytes.size() != saved_game_bytes) return std::nullopt;
    // Reading into a copy keeps the fields that are not stored and leaves the caller's game
    // untouched if the data is refused.
    HuecrackGame loaded = game;
    Reader in(bytes);
    for (ButtonPlace& place : loaded.button_places) {
        place.column = in.word();
        place.row = in.word();
    }
    for (uint16_t& colour : loaded.colour_set) colour = in.word();
    loaded.width_choice = in.word();
    loaded.colour_choice = in.word();
    loaded.current_place = in.word();
    loaded.current_column = in.word();
    for (uint16_t& cell : loaded.board) cell = in.word();
    for (uint16_t& hidden : loaded.hidden_row) hidden = in.word();
    // Checked only after everything is read, since the limits for later values come from the width
    // and colour choices.
    if (!fits_the_board(loaded)) return std::nullopt;
    return loaded;
}

}  // namespace huecrack
