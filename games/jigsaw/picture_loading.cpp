// picture_loading.cpp: choosing, recognising and reading picture files through DOS,
// and writing the puzzle file.
#include "games/jigsaw/picture_loading.h"

#include <array>

#include "graphics/dos_byte_reader.h"
#include "graphics/gif_reader.h"
#include "graphics/iff_reader.h"
#include "graphics/pcx_reader.h"
#include "graphics/picture.h"
#include "graphics/picture_format.h"
#include "pc/dos.h"
#include "services/whole_file_save.h"
#include "ui/file_selector/file_selector.h"
#include "ui/notices.h"

namespace graphics {
namespace {

constexpr char all_files[] = "*.*";
constexpr int access_denied = 5;  // DOS error code when a file cannot be created

// The one file the readers have open at a time.
DosByteReader& byte_reader() {
    static DosByteReader reader;
    return reader;
}

// The chosen path, ended at its first space or NUL; false when nothing was chosen.
bool choose_path(std::array<char, ui::file_path_bytes + 1>& name) {
    std::array<char, ui::file_path_bytes> chosen{};
    if (ui::choose_file(all_files, chosen.data()) != ui::FileSelectorResult::ok) return false;
    return ui::take_chosen_path(chosen.data(), name.data());
}

int16_t read_picture(const char* path, int16_t format, FileHeader header, uint16_t& difficulty,
                     PieceMapWords& piece_map) {
    DosByteReader& reader = byte_reader();
    if (!reader.open(path)) return load_unrecognised;
    Picture& target = picture();
    const VideoAdapter adapter = selected_adapter();
    int result = 0;
    switch (format) {
        case source_format::gif: result = decode_gif(reader, target, adapter); break;
        case source_format::iff: result = decode_iff(header, reader, target, adapter); break;
        case source_format::pcx: result = decode_pcx(header, reader, target, adapter); break;
        default: result = decode_puzzle(reader, target, difficulty, piece_map); break;
    }
    reader.close();
    if (result != 0) return int16_t(result);
    reduce_colours();
    pack_for_adapter();
    // Puzzle files keep 8-bit colours for the matching; the DAC wants them 6-bit.
    if (format == source_format::jigsaw && adapter == VideoAdapter::vga) palette_to_dac(target);
    return load_ok;
}

}  // namespace

int16_t load_picture_path(const char* path, uint16_t& difficulty, PieceMapWords& piece_map) {
    DosByteReader& reader = byte_reader();
    std::array<uint8_t, header_bytes> header{};
    if (!reader.open(path)) return load_unrecognised;
    const size_t got = reader.read(header);
    reader.close();
    if (got == 0) return load_unrecognised;

    const int16_t format = recognise_format(header);
    if (format == source_format::none) return load_unrecognised;
    picture().source_format = format;
    if (!has_picture_size(format, header)) return load_wrong_size;

    if (format == source_format::jigsaw) {
        // A puzzle whose fields could never be played is refused before any pixel moves.
        uint16_t stored_difficulty = 0;
        PieceMapWords stored_map{};
        if (!reader.open(path)) return load_unrecognised;
        read_puzzle_fields(reader, stored_difficulty, stored_map);
        reader.close();
        if (!puzzle_fields_valid(stored_difficulty, stored_map)) return load_damaged_puzzle;
    }
    ui::show_loading_notice();
    return read_picture(path, format, header, difficulty, piece_map);
}

int16_t load_picture_file(uint16_t& difficulty, PieceMapWords& piece_map) {
    std::array<char, ui::file_path_bytes + 1> name{};
    if (!choose_path(name)) return load_nothing_chosen;
    return load_picture_path(name.data(), difficulty, piece_map);
}

int save_puzzle_path(const char* path, const uint16_t& difficulty, const PieceMapWords& piece_map) {
    // Every byte counts here, the difficulty and the map too: a save that cannot be
    // finished leaves the file that was there.
    const auto outcome = services::save_whole_file(path, [&](const services::WriteBytes& write) {
        return encode_puzzle(write, picture(), selected_adapter(), difficulty, piece_map) == 0;
    });
    switch (outcome) {
        case services::SaveOutcome::saved: return 0;
        case services::SaveOutcome::not_created: return access_denied;
        case services::SaveOutcome::not_written: break;
    }
    return -1;
}

int save_puzzle_file(const uint16_t& difficulty, const PieceMapWords& piece_map) {
    std::array<char, ui::file_path_bytes + 1> name{};
    if (!choose_path(name)) return -1;
    return save_puzzle_path(name.data(), difficulty, piece_map);
}

}  // namespace graphics
