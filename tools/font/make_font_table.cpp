// make_font_table.cpp: builds the renderer's 8 x 16 code page 437 font table from
// Linux console fonts (PSF 1 or 2, uncompressed, with a Unicode table). Each of the
// 256 glyphs is looked up by its Unicode character in the fonts in the order given;
// the two characters missing from every one are drawn here.
#include <array>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "machine/cp437.h"

namespace {

using Glyph = std::array<uint8_t, 16>;

struct ConsoleFont {
    std::string name;
    std::vector<Glyph> glyphs;
    std::map<char32_t, size_t> by_character;  // first glyph that shows the character
};

// The two pointers of code page 437 (10h, 11h) that the VGA console fonts lack: solid
// triangles drawn here, in the proportions of the fonts' up and down triangles.
const std::map<char32_t, Glyph> drawn_here = {
    {0x25BA, {0x00, 0x00, 0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFE, 0xF8, 0xF0, 0xE0, 0xC0, 0x80, 0x00, 0x00}},
    {0x25C4, {0x00, 0x00, 0x00, 0x02, 0x06, 0x0E, 0x1E, 0x3E, 0xFE, 0x3E, 0x1E, 0x0E, 0x06, 0x02, 0x00, 0x00}},
};

uint32_t read_le32(const std::vector<uint8_t>& data, size_t at) {
    return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
}

// Decodes one UTF-8 character at `at`, advancing it; nullopt on a broken sequence.
std::optional<char32_t> next_utf8(const std::vector<uint8_t>& data, size_t& at, size_t end) {
    const uint8_t lead = data[at++];
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) { extra = 1; c = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; c = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; c = lead & 0x07; }
    else return std::nullopt;
    for (int i = 0; i < extra; ++i) {
        if (at >= end || (data[at] & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (data[at++] & 0x3F);
    }
    return c;
}

std::optional<ConsoleFont> load_psf(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ConsoleFont font;
    font.name = path;
    auto add = [&font](char32_t c, size_t glyph) { font.by_character.emplace(c, glyph); };
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        const uint8_t mode = data[2];
        const size_t height = data[3];
        const size_t count = (mode & 0x01) ? 512 : 256;
        if (height != 16 || data.size() < 4 + count * height) {
            error = path + ": not an 8 x 16 font";
            return std::nullopt;
        }
        for (size_t i = 0; i < count; ++i) {
            Glyph glyph{};
            for (size_t row = 0; row < 16; ++row) glyph[row] = data[4 + i * height + row];
            font.glyphs.push_back(glyph);
        }
        size_t at = 4 + count * height;
        // Unicode table: 16-bit characters per glyph, FFFEh starts sequences, FFFFh ends.
        for (size_t i = 0; (mode & 0x02) && i < count && at + 1 < data.size(); ++i) {
            bool in_sequence = false;
            while (at + 1 < data.size()) {
                const uint16_t u = uint16_t(data[at] | data[at + 1] << 8);
                at += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) in_sequence = true;
                else if (!in_sequence) add(u, i);
            }
        }
        return font;
    }
    if (data.size() >= 32 && read_le32(data, 0) == 0x864AB572) {
        const size_t header = read_le32(data, 8);
        const uint32_t flags = read_le32(data, 12);
        const size_t count = read_le32(data, 16);
        const size_t bytes_per_glyph = read_le32(data, 20);
        const size_t height = read_le32(data, 24);
        const size_t width = read_le32(data, 28);
        if (width != 8 || height != 16 || bytes_per_glyph != 16 || data.size() < header + count * 16) {
            error = path + ": not an 8 x 16 font";
            return std::nullopt;
        }
        for (size_t i = 0; i < count; ++i) {
            Glyph glyph{};
            for (size_t row = 0; row < 16; ++row) glyph[row] = data[header + i * 16 + row];
            font.glyphs.push_back(glyph);
        }
        size_t at = header + count * 16;
        // Unicode table: UTF-8 per glyph, FEh starts sequences, FFh ends.
        for (size_t i = 0; (flags & 1) && i < count && at < data.size(); ++i) {
            bool in_sequence = false;
            while (at < data.size()) {
                if (data[at] == 0xFF) { ++at; break; }
                if (data[at] == 0xFE) { in_sequence = true; ++at; continue; }
                const auto c = next_utf8(data, at, data.size());
                if (c && !in_sequence) add(*c, i);
            }
        }
        return font;
    }
    error = path + ": not a PSF font";
    return std::nullopt;
}

struct Found {
    Glyph glyph{};
    std::string from;
};

std::optional<Found> find_glyph(const std::vector<ConsoleFont>& fonts, char32_t c) {
    for (const auto& font : fonts) {
        if (auto it = font.by_character.find(c); it != font.by_character.end()) return Found{font.glyphs[it->second], font.name};
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: make_font_table OUTPUT.cpp \"SOURCE NOTE\" FONT.psf...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string note = argv[2];
    std::vector<ConsoleFont> fonts;
    for (int i = 3; i < argc; ++i) {
        std::string error;
        auto font = load_psf(argv[i], error);
        if (!font) {
            std::cerr << "make_font_table: " << error << "\n";
            return 1;
        }
        fonts.push_back(std::move(*font));
    }
    std::ostringstream table;
    int missing = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = machine::cp437_to_unicode(uint8_t(byte));
        auto found = find_glyph(fonts, c);
        std::string how;
        if (!found) {
            if (auto drawn = drawn_here.find(c); drawn != drawn_here.end()) {
                found = Found{drawn->second, "make_font_table"};
                how = " drawn by make_font_table";
            }
        }
        if (!found) {
            std::cerr << "make_font_table: no glyph for code " << byte << "\n";
            ++missing;
            continue;
        }
        table << "    {";
        for (int row = 0; row < 16; ++row)
            table << (row ? ", " : "") << "0x" << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
                  << int(found->glyph[size_t(row)]);
        table << "},  // " << std::dec << std::setw(0) << byte << " U+" << std::hex << std::setw(4) << std::setfill('0')
              << uint32_t(c) << std::dec << how << "\n";
    }
    if (missing) return 1;
    std::ofstream out(output);
    out << "// font_8x16.cpp: the 8 x 16 text-mode font, 256 glyphs in code page 437 order,\n"
           "// one byte per scanline, bit 7 leftmost.\n"
           "// Generated by tools/font/make_font_table from " << note << ".\n"
           "// Licence: the console fonts are in the public domain; their source u_vga16.bdf is\n"
           "// Copyright (C) 2000, 2001 Dmitry Bolkhovityanov under an MIT/X11-style permission\n"
           "// notice (reproduced in docs/FONT.md). Do not edit; regenerate with tools/font/regenerate.sh.\n"
           "#include \"machine/display/font_8x16.h\"\n\n"
           "namespace machine {\n\n"
           "const std::array<std::array<uint8_t, 16>, 256> font_8x16 = {{\n"
        << table.str() << "}};\n\n}  // namespace machine\n";
    return out ? 0 : 1;
}
