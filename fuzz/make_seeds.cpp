// make_seeds.cpp: writes the fuzz targets' seed corpora at build time: the sample
// pictures drawn by the picture tool, puzzle files, HISCORES files and Huecrack saves
// written by the program's own encoders, the manual, small DOS names and trees, and
// photo files for the import's header reader.
// Usage: make_fuzz_seeds OUT_DIR PICTURES_DIR MANUAL
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/photo_shapes.h"
#include "games/huecrack/huecrack_save_file.h"
#include "games/jigsaw/jigsaw_grid.h"
#include "games/jigsaw/puzzle_file.h"
#include "graphics/gif_reader.h"
#include "hosts/kit/settings_file.h"
#include "services/high_score_table.h"
#include "services/hiscores_file.h"
#include "services/random.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Reads to the end of the stream in one pass. A file that cannot be opened gives an empty vector
// and no error, so a caller that indexes into the result has to check its size first.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the corpus directory along with its first seed; later calls find it there, which is no
// error. A second seed of the same name in the same directory replaces the first.
void write_seed(const fs::path& directory, const std::string& name, const Bytes& bytes) {
    fs::create_directories(directory);
    std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Copies by the string's length, so zero bytes inside it survive. A plain literal is converted to
// a string first and would end at its first zero byte, which is why callers add one as
// std::string(1, '\0').
Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each sample picture into the corpus of its reader and of the whole load path.
void picture_seeds(const fs::path& out, const fs::path& pictures) {
    // A missing pictures directory throws here and nothing in the program catches it, so the run
    // ends before main writes its closing marker.
    for (const auto& entry : fs::directory_iterator(pictures)) {
        std::string extension = entry.path().extension().string();
        // Only the copy used for the comparison is upper-cased: fract.gif is sorted as .GIF, but
        // its seed keeps the name it has on disk.
        std::transform(extension.begin(), extension.end(), extension.begin(), ::toupper);
        const char* target = extension == ".GIF" ? "gif" : extension == ".PCX" ? "pcx" : extension == ".IFF" ? "iff" : nullptr;
        if (!target) continue;
        const Bytes bytes = read_file(entry.path());
        write_seed(out / target, entry.path().filename().string(), bytes);
        write_seed(out / "picture_load", entry.path().filename().string(), bytes);
    }
}

// PCX headers the picture tool never writes: 16 colours as one plane of 4 bits, 4
// colours as two planes of 1 bit; the data stays that of a 16-colour picture.
void pcx_layout_seeds(const fs::path& out, const fs::path& pictures) {
    const Bytes sixteen = read_file(pictures / "FRACT16.PCX");
    // A PCX header is 128 bytes long. This also catches a sample that could not be read, whose
    // empty vector would make the writes to bytes 3 and 65 below run past its end.
    if (sixteen.size() < 128) return;
    const struct {
        const char* name;
        uint8_t bits, planes;
    } layouts[] = {{"NIBBLES.PCX", 4, 1}, {"TWOPLANE.PCX", 1, 2}};
    for (const auto& layout : layouts) {
        // A fresh copy for each layout, so a variant differs from the sample in its bits per pixel
        // (byte 3) and plane count (byte 65) and in nothing else.
        Bytes file = sixteen;
        file[3] = layout.bits;
        file[65] = layout.planes;
        write_seed(out / "pcx", layout.name, file);
        write_seed(out / "picture_load", layout.name, file);
    }
}

// A puzzle in progress: the grid of `difficulty` with some pieces exchanged.
graphics::PieceMapWords scrambled_map(int difficulty) {
    graphics::PieceMapWords map{};
    const jigsaw::Grid grid = jigsaw::grid_for(difficulty);
    std::vector<uint16_t> pieces;
    for (int piece = 0; piece < grid.cells(); ++piece) pieces.push_back(uint16_t(piece));
    // Exchanges the first and third piece of each group of three, so every piece still occurs
    // exactly once. Seven pieces become 2 1 0 5 4 3 6. The bound needs a piece after the group, so
    // with six pieces the last group stays in order: 2 1 0 3 4 5.
    for (size_t i = 0; i + 3 < pieces.size(); i += 3) std::swap(pieces[i], pieces[i + 2]);
    size_t next = 0;
    // Pieces are dealt down one column after another. A column takes up max_rows entries of the
    // map however few rows the grid has, so the entries below a shorter column keep their zero.
    for (int column = 0; column < grid.columns; ++column)
        for (int row = 0; row < grid.rows; ++row) map[size_t(column * jigsaw::max_rows + row)] = pieces[next++];
    map[399] = 0x1234;  // a cell outside every grid is carried as it is
    return map;
}

void puzzle_seeds(const fs::path& out, const fs::path& pictures) {
    static graphics::Picture picture;
    const Bytes gif = read_file(pictures / "FRACT256.GIF");
    graphics::MemoryByteSource source(gif);
    graphics::decode_gif(source, picture, graphics::VideoAdapter::vga);
    for (const int difficulty : {0, 5, 11}) {
        Bytes file;
        // The encoder hands over the file in parts, and this sink joins them in memory. It can
        // always answer true, because a vector that fails to grow throws instead.
        const auto append = [&file](std::span<const uint8_t> bytes) {
            file.insert(file.end(), bytes.begin(), bytes.end());
            return true;
        };
        // The encoder and the map get the same difficulty, so the pieces stored are those of the
        // grid the file announces.
        graphics::encode_puzzle(append, picture, graphics::VideoAdapter::vga, uint16_t(difficulty), scrambled_map(difficulty));
        const std::string name = "SAVED" + std::to_string(difficulty) + ".JIG";
        write_seed(out / "puzzle_file", name, file);
        write_seed(out / "picture_load", name, file);
    }
}

void hiscores_seeds(const fs::path& out) {
    services::HighScoreTable table = services::built_in_high_scores();
    const auto built_in = services::encode_high_scores(table);
    write_seed(out / "hiscores", "BUILTIN", Bytes(built_in.begin(), built_in.end()));
    table[0].score = 1092;
    // Copies exactly name_length bytes, so the literal must be padded at least that far. The byte
    // behind the name is left alone; the hiscores target requires it to be zero.
    std::memcpy(table[0].name, "Jig Saw             ", services::name_length);
    table[27].score = 98;
    std::memcpy(table[27].name, "\x8E\x81 umlauts\x01        ", services::name_length);
    const auto played = services::encode_high_scores(table);
    Bytes file(played.begin(), played.end());
    write_seed(out / "hiscores", "PLAYED", file);
    file.push_back(0x1A);  // as a DOS copy leaves it
    write_seed(out / "hiscores", "COPIED", file);
    // Shortens the same buffer, so SHORT is the first 100 bytes of PLAYED and the added 1Ah is
    // gone again.
    file.resize(100);
    write_seed(out / "hiscores", "SHORT", file);
}

void huecrack_seeds(const fs::path& out) {
    for (uint16_t width = 0; width < 3; ++width) {
        huecrack::HuecrackGame game;
        game.width_choice = width;
        // Pairs the choices in opposite order: widths 0, 1 and 2 go with colour choices 2, 1 and
        // 0, before the mending step has its say.
        game.colour_choice = uint16_t(2 - width);
        huecrack::mend_colour_choice(game);
        // A fixed seed for each width, 1234 to 1236, set before the steps that follow, so whatever
        // they take from the random generator is the same in every build.
        services::seed_random(uint16_t(1234 + width));
        huecrack::draw_colour_set(game);
        huecrack::lay_out_buttons(game);
        huecrack::draw_hidden_row(game);
        for (int column = 0; column < 3; ++column)
            for (int place = 0; place < game.places(); ++place)
                game.cell(place, column) = game.colour_set[size_t((place + column) % game.colours())];
        // Matches the three columns filled above. The fuzz target draws pegs only for columns
        // below this one, so a lower value would leave filled columns undrawn.
        game.current_column = 3;
        const auto bytes = huecrack::encode_saved_game(game);
        // The fuzz target returns at once for a file the decoder refuses, so such a seed would
        // never reach the drawing code. The refusal is only reported: the seed is still written
        // and the exit status stays 0.
        if (!huecrack::decode_saved_game(bytes, game)) std::fprintf(stderr, "make_fuzz_seeds: a Huecrack seed is refused\n");
        write_seed(out / "huecrack_save", "WIDTH" + std::to_string(width) + ".SAV", Bytes(bytes.begin(), bytes.end()));
    }
}

void text_seeds(const fs::path& out, const fs::path& manual) {
    write_seed(out / "manual_pager", "GAMEDOCS.DOC", read_file(manual));
    // The form feed stands in a literal of its own because a hex escape takes every hex digit that
    // follows, and the "a" would become part of it.
    write_seed(out / "manual_pager", "EDGES", text_bytes("\x0c" "a\r\n" + std::string(100, 'x') + "\r\n\r\x0c\rlast\r"));

    // The last host name is spelled like the short name that Long File.gif would get, so two names
    // compete for one.
    write_seed(out / "dos_names", "PATHS", text_bytes("C:\\GAMES\\..\\PICTURES\\FRACT256.GIF\n*.G?F\nFRACT256.GIF\nLong File.gif\nlongfi~1.gif"));
    // The host names a and A are two entries for the target's set but the same name in upper case.
    write_seed(out / "dos_names", "RELATIVE", text_bytes("..\\A.B/C.\n????????.???\na\nA\nb.txt\n.hidden\n~1"));

    // Tree programs: build steps (op, parent, name, ...) up to FFh, then DOS steps.
    const Bytes directory_loop = {0, 0, 8, 5, 1, 9, 0xFF, 0, 0x37, 2, 0, 0, 0x37, 2, 0, 0, 0x37, 3, 1};
    // Four ways out of the drive: SUB links to the outside directory, b.txt to SECRET.TXT, loop
    // goes there by a relative path, and HISCORES is a hard link to LINKED.TXT. After FFh the
    // reading depends on DOS's answers: a successful open takes one more byte for the skip, a
    // successful create one more for the length.
    const Bytes links_out = {2, 0, 8, 3, 0, 1, 9, 0, 9, 8, 0, 4, 0xFF, 0, 0x37, 4, 0, 5, 1, 0, 40, 6, 1, 7, 2};
    // Builds a FIFO named PIC.GIF, a file A of 20 x's and a dangling link named "two words".
    const Bytes pipes_and_files = {7, 0, 5, 1, 0, 0, 20, 'x', 6, 0, 3, 0xFF, 0, 0x37, 4, 0, 4, 1, 5, 0, 9, 0};
    write_seed(out / "dos_tree", "LOOPS", directory_loop);
    write_seed(out / "dos_tree", "LINKS", links_out);
    write_seed(out / "dos_tree", "PIPES", pipes_and_files);
}

// Photo files for the import's header reader: the shapes that once got past it, the
// same shapes whole, and a sample picture.
void photo_seeds(const fs::path& out, const fs::path& pictures) {
    namespace shape = photo_shapes;
    const fs::path directory = out / "photo_header";
    write_seed(directory, "SCREEN1.GIF", shape::gif(1, 1, 12000, 12000));
    write_seed(directory, "OFFSET.GIF", shape::gif(16, 16, 8, 8, 60000, 4));
    write_seed(directory, "RESTART.JPG", shape::jpeg_frame_behind_restart(12000, 12000));
    write_seed(directory, "WHOLE.JPG", shape::jpeg(64, 48, false, 6));
    write_seed(directory, "CUT.JPG", shape::jpeg(64, 48, true));
    // A negative BMP height means rows stored from the top down. INT32_MIN is the one negative
    // value whose opposite does not fit in 32 bits.
    write_seed(directory, "TALLEST.BMP", shape::bmp(INT32_MIN));
    write_seed(directory, "TOPDOWN.BMP", shape::bmp(-1));
    write_seed(directory, "STRIP.TIF", shape::tiff(16));
    write_seed(directory, "CUT.TIF", shape::tiff(16, true));
    write_seed(directory, "FRACT256.GIF", read_file(pictures / "FRACT256.GIF"));
}

// Terminal input: the first byte sets the size of the reads.
void terminal_seeds(const fs::path& out) {
    const std::string keys = "a\r\x7F\x1B[A\x1BOx\x1B[1;5D\x1B[57407;129u\x1B[97;65u\xC3\xA9\x1B[[A\x1Bq\x03\x1A";
    // The string replies end in both permitted ways, some with ESC and a backslash, the colour
    // reply with BEL (07h).
    const std::string answers = "\x1B[?1u\x1B_Gi=31;OK\x1B\\\x1B[?1;0;1024S\x1B[6;16;8t\x1B[?1016;2$y"
                                "\x1BP1+r636F6C6F7273=323536\x1B\\\x1B]4;7;rgb:e5e5/e5e5/e5e5\x07\x1B[?62;4;22c";
    // A press, a drag and a release (the small m), then coordinates at the lowest 32-bit value and
    // beyond the 32-bit range.
    const std::string mouse = "\x1B[<0;10;5M\x1B[<32;11;5M\x1B[<0;11;5m\x1B[<0;-2147483648;5M\x1B[<0;5;99999999999M";
    // Strings that never end, with keys typed into them.
    const std::string floods = "\x1B_G" + std::string(5000, 'x') + "\r\x1BP+q" + std::string(5000, '6') + "\x1B[B" +
                               "\x1B]4;1;" + std::string(5000, '0') + "\x1B";
    // The four seeds start with different bytes, so their reads cut the sequences at different
    // places.
    write_seed(out / "terminal_input", "KEYS", text_bytes("\x07" + keys));
    write_seed(out / "terminal_input", "ANSWERS", text_bytes("\x05" + answers));
    write_seed(out / "terminal_input", "MOUSE", text_bytes("\x0B" + mouse));
    write_seed(out / "terminal_input", "FLOODS", text_bytes("\x3F" + floods));
}

// The hosts' own files: the settings file, the window's remembered place and a
// headless script, each as written and in the shapes a damaged or hostile one has.
void host_file_seeds(const fs::path& out) {
    write_seed(out / "settings_file", "TEMPLATE", text_bytes(hosts::settings_template()));
    // Starts with a UTF-8 byte order mark and mixes CRLF with plain LF line ends.
    write_seed(out / "settings_file", "CHANGED",
               text_bytes("\xEF\xBB\xBF[window]\r\nscale = 3\r\nsize = 1280x960\nfullscreen = yes\n[sound]\nvolume = 40\n"
                          "[machine]\ndrive = A=/tmp\nadapter = ega\n[printers]\nlpt1 = command:lpr\nlpt2-fault = paper@10x2\n"));
    write_seed(out / "settings_file", "HOSTILE",
               text_bytes("[window]\nscale = 99999999999999999999\nsize = 16385x65536\nsize = -1x-1\n[\n]\n[window\n= \n"
                          "drive = A=\nlpt1 = command:\n" + std::string(5000, '[') + "\n" + std::string(1, '\0') + "\n"));
    write_seed(out / "window_state", "WRITTEN", text_bytes("# written by tangloo\n[window]\nx=320\ny=60\nwidth=1280\nheight=960\nfullscreen=no\n"));
    // Besides extreme numbers this repeats width and x, and has forms that number parsers treat
    // differently: 1e9, +5 and a space before the 3.
    write_seed(out / "window_state", "HOSTILE",
               text_bytes("x=-2147483648\ny=2147483647\nwidth=65536\nheight=16385\nfullscreen=yes\nwidth=0\nx=1e9\n"
                          "height=+5\ny= 3\nfullscreen=maybe\r\n=\n" + std::string(5000, 'x') + "=1\n"));
    write_seed(out / "headless_script", "ALL_VERBS",
               text_bytes("# every command\nkey Enter\nkey Ctrl+Break\ntype Hello, world\nbreak\nmouse 10 5\npointer 320 100\n"
                          "press left\nrelease\nclick 3 4 right\nwait 18\nidle\nscreen s.txt\ncells c.bin\nshot p.png\naudio a.wav\n"));
    write_seed(out / "headless_script", "HOSTILE",
               text_bytes("key\nkey Nope\nmouse 2147483648 1\nwait -1\nwait 99999999999\nclick 1 1 sideways\ntype " +
                          std::string(5000, 'y') + "\r\n\tidle\n" + std::string(1, '\0') + "key a\n"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUT_DIR PICTURES_DIR MANUAL\n");
        return 2;
    }
    const fs::path out = argv[1];
    // Deletes everything under OUT_DIR, including inputs a fuzzer may have added, so seeds that
    // are no longer made do not linger. The pictures and the manual must lie elsewhere, as they
    // are read afterwards.
    fs::remove_all(out);
    picture_seeds(out, argv[2]);
    pcx_layout_seeds(out, argv[2]);
    puzzle_seeds(out, argv[2]);
    hiscores_seeds(out);
    huecrack_seeds(out);
    text_seeds(out, argv[3]);
    photo_seeds(out, argv[2]);
    terminal_seeds(out);
    host_file_seeds(out);
    // Written last, so the marker exists only when no step before it threw. The directory is there
    // by now because write_seed created it.
    std::ofstream(out / "made") << "seeds\n";
    return 0;
}
