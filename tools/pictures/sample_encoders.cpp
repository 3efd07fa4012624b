// sample_encoders.cpp: straightforward writers of PCX (run-length) and IFF ILBM
// (ByteRun1) for the sample pictures.
#include "tools/pictures/sample_pictures.h"

namespace pictures {
namespace {

using Bytes = std::vector<uint8_t>;

void big16(Bytes& out, int v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void big32(Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}
void text(Bytes& out, const char* t) {
    while (*t) out.push_back(uint8_t(*t++));
}

}  // namespace

namespace {

// One PCX line, run-length coded.
void pcx_runs(const Bytes& line, Bytes& out) {
    for (size_t i = 0; i < line.size();) {
        size_t run = 1;
        while (i + run < line.size() && line[i + run] == line[i] && run < 63) ++run;
        if (run > 1 || line[i] >= 0xC0) out.push_back(uint8_t(0xC0 | run));
        out.push_back(line[i]);
        i += run;
    }
}

}  // namespace

// 256 colours: 8 bits x 1 plane with the palette after the data; 16: 1 bit x 4 planes
// with the palette in the header; 4: 2 bits x 1 plane.
std::vector<uint8_t> encode_pcx(const Indexed& image) {
    const int colours = int(image.palette.size());
    const int bits = colours == 256 ? 8 : colours == 16 ? 1 : 2;
    const int planes = colours == 16 ? 4 : 1;
    const int plane_bytes = width * bits / 8;
    Bytes out(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = uint8_t(bits);
    out[8] = (width - 1) & 0xFF;
    out[9] = (width - 1) >> 8;
    out[10] = (height - 1) & 0xFF;
    out[11] = (height - 1) >> 8;
    out[12] = width & 0xFF;  // the size where old readers look for it
    out[13] = width >> 8;
    out[14] = height;
    if (colours <= 16)
        for (size_t i = 0; i < image.palette.size(); ++i)
            for (size_t c = 0; c < 3; ++c) out[16 + 3 * i + c] = image.palette[i][c];
    out[65] = uint8_t(planes);
    out[66] = uint8_t(plane_bytes);
    out[67] = uint8_t(plane_bytes >> 8);
    out[68] = 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = image.pixels.data() + y * width;
        Bytes line(size_t(plane_bytes * planes), 0);
        for (int x = 0; x < width; ++x) {
            if (bits == 8) line[size_t(x)] = row[x];
            else if (bits == 2) line[size_t(x / 4)] |= uint8_t((row[x] & 3) << (6 - 2 * (x % 4)));
            else
                for (int k = 0; k < 4; ++k)
                    if (row[x] & (1 << k)) line[size_t(k * plane_bytes + x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
        pcx_runs(line, out);
    }
    if (colours == 256) {
        out.push_back(0x0C);
        for (const auto& c : image.palette) out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}

namespace {

// ByteRun1 of one plane row.
void byte_run(const uint8_t* row, int n, Bytes& out) {
    for (int i = 0; i < n;) {
        int run = 1;
        while (i + run < n && row[i + run] == row[i] && run < 128) ++run;
        if (run >= 3) {
            out.push_back(uint8_t(1 - run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        int literal = 0;
        while (i + literal < n && literal < 128) {
            if (i + literal + 2 < n && row[i + literal] == row[i + literal + 1] && row[i + literal] == row[i + literal + 2]) break;
            ++literal;
        }
        out.push_back(uint8_t(literal - 1));
        out.insert(out.end(), row + i, row + i + literal);
        i += literal;
    }
}

void chunk(Bytes& out, const char* id, const Bytes& data) {
    text(out, id);
    big32(out, uint32_t(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2) out.push_back(0);
}

}  // namespace

// Planes in the usual order (plane k holds bit k). Four-colour pictures are stored so
// that the program, which takes plane 0 as their high bit, and other viewers, which
// take it as the low bit, both show the right colours: the two middle colours swap
// places in value and in the colour map.
std::vector<uint8_t> encode_ilbm(const Indexed& image) {
    const int planes = image.bits();
    const bool four = planes == 2;
    auto stored = [four](uint8_t v) { return four ? uint8_t((v >> 1) | (v & 1) << 1) : v; };

    Bytes bmhd;
    big16(bmhd, width);
    big16(bmhd, height);
    big16(bmhd, 0);
    big16(bmhd, 0);
    bmhd.insert(bmhd.end(), {uint8_t(planes), 0, 1, 0});
    big16(bmhd, 0);
    bmhd.insert(bmhd.end(), {5, 6});  // 320 x 200 fills a 4:3 screen
    big16(bmhd, width);
    big16(bmhd, height);

    Bytes cmap(size_t(3) << planes, 0);
    for (size_t i = 0; i < image.palette.size(); ++i)
        for (size_t c = 0; c < 3; ++c) cmap[3 * stored(uint8_t(i)) + c] = image.palette[i][c];

    Bytes body;
    std::vector<uint8_t> plane_row(40);
    for (int y = 0; y < height; ++y)
        for (int k = 0; k < planes; ++k) {
            std::fill(plane_row.begin(), plane_row.end(), 0);
            for (int x = 0; x < width; ++x)
                if (stored(image.pixels[size_t(y * width + x)]) & (1 << k)) plane_row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            byte_run(plane_row.data(), 40, body);
        }

    Bytes form;
    text(form, "ILBM");
    chunk(form, "BMHD", bmhd);
    chunk(form, "CMAP", cmap);
    chunk(form, "BODY", body);
    Bytes out;
    text(out, "FORM");
    big32(out, uint32_t(form.size()));
    out.insert(out.end(), form.begin(), form.end());
    return out;
}

}  // namespace pictures
