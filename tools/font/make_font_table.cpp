// make_font_table.cpp: builds the renderer's 8 x 16 code page 437 font table from a
// Linux console font (PSF 1 or 2, uncompressed) whose first 256 glyphs are in code
// page 437 order. Glyphs are taken by position; the font's Unicode table, where it
// has one, only serves to prove that order, so no glyph ever stands in for another.
#include <array>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machine/cp437.h"

namespace {

using Glyph = std::array<uint8_t, 16>;

struct ConsoleFont {
    std::vector<Glyph> glyphs;
    std::map<size_t, std::set<char32_t>> characters;  // glyph -> the characters it shows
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
    auto read_glyphs = [&](size_t first, size_t count, size_t stride) {
        for (size_t i = 0; i < count; ++i) {
            Glyph glyph{};
            for (size_t row = 0; row < 16; ++row) glyph[row] = data[first + i * stride + row];
            font.glyphs.push_back(glyph);
        }
    };
    if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
        const uint8_t mode = data[2];
        const size_t height = data[3];
        const size_t count = (mode & 0x01) ? 512 : 256;
        if (height != 16 || data.size() < 4 + count * height) {
            error = path + ": not an 8 x 16 font";
            return std::nullopt;
        }
        read_glyphs(4, count, height);
        size_t at = 4 + count * height;
        // Unicode table: 16-bit characters per glyph, FFFEh starts sequences, FFFFh ends.
        for (size_t i = 0; (mode & 0x02) && i < count && at + 1 < data.size(); ++i) {
            bool in_sequence = false;
            while (at + 1 < data.size()) {
                const uint16_t u = uint16_t(data[at] | data[at + 1] << 8);
                at += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) in_sequence = true;
                else if (!in_sequence) font.characters[i].insert(u);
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
        if (width != 8 || height != 16 || bytes_per_glyph != 16 || count > 65536 || data.size() < header + count * 16) {
            error = path + ": not an 8 x 16 font";
            return std::nullopt;
        }
        read_glyphs(header, count, 16);
        size_t at = header + count * 16;
        // Unicode table: UTF-8 per glyph, FEh starts sequences, FFh ends.
        for (size_t i = 0; (flags & 1) && i < count && at < data.size(); ++i) {
            bool in_sequence = false;
            while (at < data.size()) {
                if (data[at] == 0xFF) { ++at; break; }
                if (data[at] == 0xFE) { in_sequence = true; ++at; continue; }
                const auto c = next_utf8(data, at, data.size());
                if (c && !in_sequence) font.characters[i].insert(*c);
            }
        }
        return font;
    }
    error = path + ": not a PSF font";
    return std::nullopt;
}

bool blank(const Glyph& glyph) {
    for (uint8_t row : glyph)
        if (row) return false;
    return true;
}

// Everything that makes a font unfit, one line each: fewer than 256 glyphs, a code
// whose glyph the Unicode table gives to another character, two codes that share a
// glyph, a blank where code page 437 has a shape.
std::vector<std::string> unfit(const ConsoleFont& font) {
    std::vector<std::string> problems;
    if (font.glyphs.size() < 256) return {"fewer than 256 glyphs"};
    std::map<Glyph, int> first_code;
    for (int code = 1; code < 256; ++code) {
        const Glyph& glyph = font.glyphs[size_t(code)];
        const char32_t c = machine::cp437_to_unicode(uint8_t(code));
        const auto shown = font.characters.find(size_t(code));
        if (!font.characters.empty() && (shown == font.characters.end() || !shown->second.count(c))) {
            std::ostringstream line;
            line << "glyph " << code << " is not U+" << std::hex << std::uppercase << uint32_t(c) << ": not code page 437 order";
            problems.push_back(line.str());
        }
        const bool meant_blank = code == 0x20 || code == 0xFF;
        if (blank(glyph) != meant_blank) problems.push_back("glyph " + std::to_string(code) + (meant_blank ? " is not blank" : " is blank"));
        if (meant_blank) continue;
        if (const auto [it, fresh] = first_code.emplace(glyph, code); !fresh)
            problems.push_back("codes " + std::to_string(it->second) + " and " + std::to_string(code) + " share a glyph");
    }
    if (!blank(font.glyphs[0])) problems.push_back("glyph 0 is not blank");
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: make_font_table OUTPUT.cpp \"SOURCE NOTE\" \"LICENCE NOTE\" FONT.psf\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string source_note = argv[2];
    const std::string licence_note = argv[3];
    std::string error;
    const auto font = load_psf(argv[4], error);
    if (!font) {
        std::cerr << "make_font_table: " << error << "\n";
        return 1;
    }
    if (const auto problems = unfit(*font); !problems.empty()) {
        for (const auto& problem : problems) std::cerr << "make_font_table: " << argv[4] << ": " << problem << "\n";
        return 1;
    }
    std::ostringstream table;
    for (int code = 0; code < 256; ++code) {
        table << "    {";
        for (int row = 0; row < 16; ++row)
            table << (row ? ", " : "") << "0x" << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
                  << int(font->glyphs[size_t(code)][size_t(row)]);
        table << "},  // " << std::setw(2) << code << "h U+" << std::setw(4)
              << uint32_t(machine::cp437_to_unicode(uint8_t(code))) << std::dec << "\n";
    }
    std::ofstream out(output);
    out << "// font_8x16.cpp: the 8 x 16 text-mode font, 256 glyphs in code page 437 order,\n"
           "// one byte per scanline, bit 7 leftmost.\n"
           "// Generated by tools/font/make_font_table from " << source_note << ".\n"
           "// " << licence_note << "\n"
           "// Do not edit; regenerate with tools/font/regenerate.sh.\n"
           "#include \"machine/display/font_8x16.h\"\n\n"
           "namespace machine {\n\n"
           "const std::array<std::array<uint8_t, 16>, 256> font_8x16 = {{\n"
        << table.str() << "}};\n\n}  // namespace machine\n";
    return out ? 0 : 1;
}
