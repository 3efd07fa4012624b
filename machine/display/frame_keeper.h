// frame_keeper.h: the picture of the display kept up to date between frames: only
// the bands whose video memory changed since the last update are painted again, and
// the rows painted are reported so that a host can pass on just those.
#pragma once

#include <vector>

#include "machine/display/frame.h"

namespace machine {

// Frame rows [first, end).
struct RowRange {
    int first = 0;
    int end = 0;
    friend bool operator==(const RowRange&, const RowRange&) = default;
};

class FrameKeeper {
public:
    // Brings the frame up to `video`; returns the rows painted again, in order and
    // merged where they touch (all of them after a change of mode or palette).
    const std::vector<RowRange>& update(const VideoState& video);
    const Frame& frame() const { return frame_; }

private:
    struct Signal {
        int width = 0;
        int height = 0;
        uint8_t bios_mode = 0xFF;
        uint8_t hercules_mode = 0;
        uint16_t page_offset = 0;
        std::vector<uint8_t> dac;  // only where the mode's colours come from it
        friend bool operator==(const Signal&, const Signal&) = default;
    };
    void mark(int first_row, int end_row);

    Frame frame_;
    Signal signal_;
    std::vector<uint8_t> shown_;  // the bytes the frame was painted from
    std::vector<uint8_t> next_;
    struct Cursor {
        int band = -1;  // the text row it is drawn in; -1: not shown
        uint8_t column = 0;
        uint8_t start = 0;
        uint8_t end = 0;
        friend bool operator==(const Cursor&, const Cursor&) = default;
    };
    Cursor cursor_;
    std::vector<RowRange> changed_;
};

}  // namespace machine
