// kitty_image.cpp: the kitty graphics protocol: RGB pixels, compressed with zlib
// where it is at hand, in base64 chunks of 4096 bytes.
#include <string_view>
#include <vector>

#include "hosts/terminal/image_protocols.h"

#ifdef TANGLOO_TERMINAL_ZLIB
#include <zlib.h>
#endif

namespace terminal {
namespace {

// Turns a frame into kitty graphics escape sequences, returned as text for the caller to send. The
// pixels become RGB bytes, are compressed if zlib is built in, then go through base64() and are
// cut into chunks, each in an escape of its own. The chunk size is a multiple of 4, so a cut does
// not split a base64 group.
constexpr size_t chunk_bytes = 4096;

std::string base64(const std::vector<uint8_t>& data) {
    static constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    // Three bytes make four digits, and '=' stands in for missing bytes: the single byte 0x4D
    // gives "TQ==".
    for (size_t i = 0; i < data.size(); i += 3) {
        const uint32_t n = uint32_t(data[i]) << 16 | (i + 1 < data.size() ? uint32_t(data[i + 1]) << 8 : 0) |
                           (i + 2 < data.size() ? data[i + 2] : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < data.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < data.size() ? digits[n & 63] : '=';
    }
    return out;
}

}  // namespace

std::string kitty_image(const machine::Frame& frame, int id, int columns, int rows) {
    std::vector<uint8_t> rgb;
    rgb.reserve(frame.pixels.size() * 3);
    for (const uint32_t p : frame.pixels) {
        rgb.push_back(uint8_t(p >> 16));
        rgb.push_back(uint8_t(p >> 8));
        rgb.push_back(uint8_t(p));
    }
    // Raw pixels have no header, so s and v must give their size. q=2 silences the terminal's
    // answers, which would otherwise arrive among the keys.
    std::string control = "a=T,f=24,q=2,C=1,i=" + std::to_string(id) + ",s=" + std::to_string(frame.width) +
                          ",v=" + std::to_string(frame.height) + ",c=" + std::to_string(columns) + ",r=" + std::to_string(rows);
#ifdef TANGLOO_TERMINAL_ZLIB
    uLongf packed_size = compressBound(uLong(rgb.size()));
    std::vector<uint8_t> packed(packed_size);
    // o=z is added only when compression succeeded; otherwise the plain bytes go out. packed_size
    // goes in as the room available and comes back as the size used.
    if (compress2(packed.data(), &packed_size, rgb.data(), uLong(rgb.size()), 6) == Z_OK) {
        packed.resize(packed_size);
        rgb.swap(packed);
        control += ",o=z";
    }
#endif
    const std::string payload = base64(rgb);
    std::string out;
    // An empty payload still gets one closing chunk. 10000 digits go out as 4096, 4096 and 1808,
    // with m=1, 1 and 0.
    for (size_t at = 0; at < payload.size() || at == 0; at += chunk_bytes) {
        const bool more = at + chunk_bytes < payload.size();
        out += "\x1B_G";
        if (at == 0) out += control + ',';
        out += more ? "m=1" : "m=0";
        out += ';';
        out.append(payload, at, chunk_bytes);
        out += "\x1B\\";
    }
    return out;
}

std::string kitty_delete(int id) { return "\x1B_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1B\\"; }

}  // namespace terminal
