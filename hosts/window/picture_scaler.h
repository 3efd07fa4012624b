// picture_scaler.h: the emulated display's frame enlarged onto the window's pixels.
// Each output pixel takes the one source pixel it lies on; only where it straddles
// the edge between two source pixels (a row or column boundary at a scale that is
// not whole) does it mix the two by how much of each it covers. Whole-number scales
// are therefore exact copies, and 4:3 keeps every row sharp but the seams.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/display/frame.h"

namespace window {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How the picture fills the window: the monitor's 4:3 shape, or square pixels at
// whole multiples of the adapter's own resolution.
enum class PixelShape { four_by_three, square };

// Where a `source_w` x `source_h` frame goes in an output of `out_w` x `out_h`,
// centred. `scale` N > 0 asks for N times 640 x 480 (4:3) or N times the frame
// (square), as far as the output holds it.
Rect picture_rect(PixelShape shape, int scale, int out_w, int out_h, int source_w, int source_h);

// Where the channels of an output pixel go (8 bits each).
struct PixelLayout {
    int red_shift = 16;
    int green_shift = 8;
    int blue_shift = 0;
};

class PictureScaler {
public:
    // A source of `source_w` x `source_h` shown in `picture` of the output.
    void configure(int source_w, int source_h, Rect picture);
    // Paints every output pixel that depends on the source pixels in `area` and
    // returns the output rectangle painted. `out` is the whole output, `pitch` pixels
    // a row.
    Rect paint(const machine::Frame& source, Rect area, uint32_t* out, int pitch, PixelLayout layout);
    Rect picture() const { return picture_; }

private:
    // An output pixel on one axis: its source pixel, and how much (of 256) of the
    // next one it covers.
    struct Tap {
        int index = 0;
        uint32_t next_weight = 0;
    };
    struct Axis {
        std::vector<Tap> taps;
        std::vector<int> first_out;  // per source pixel: the first output pixel using it
        std::vector<int> end_out;    // and one past the last
        bool whole = true;           // no output pixel mixes two
        void build(int source, int output);
    };
    void scale_row(const machine::Frame& source, int row, int first, int end, std::vector<uint32_t>& line) const;

    Rect picture_;
    int source_w_ = 0;
    int source_h_ = 0;
    Axis columns_;
    Axis rows_;
    std::vector<uint32_t> upper_, lower_;
};

}  // namespace window
