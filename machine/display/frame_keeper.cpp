// frame_keeper.cpp: comparing the shown video memory band by band and painting the
// bands that changed.
#include "machine/display/frame_keeper.h"

#include <algorithm>
#include <cstring>

#include "machine/display/render_modes.h"

namespace machine {

// Ranges must arrive in ascending order, since only the last one is checked for touching the new
// one: [0, 16) followed by [16, 32) becomes [0, 32).
void FrameKeeper::mark(int first_row, int end_row) {
    if (!changed_.empty() && changed_.back().end == first_row) changed_.back().end = end_row;
    else changed_.push_back({first_row, end_row});
}

// The result refers to a member that the next call clears, so use or copy it before then.
const std::vector<RowRange>& FrameKeeper::update(const VideoState& video) {
    changed_.clear();
    const display::ModeSignal mode = display::signal_of(video);
    // These values can alter the picture while the video memory stays the same, so a difference in
    // one of them repaints everything.
    Signal signal{mode.width, mode.height, video.bios_mode, video.hercules.mode_control, video.page_offset_bytes, {}};
    if (mode.uses_dac) signal.dac.assign(video.dac.begin(), video.dac.end());
    next_.clear();
    if (mode.shown_bytes) mode.shown_bytes(video, next_);
    // The cursor is not part of the shown bytes, so it is compared separately; the default band -1
    // matches no band.
    Cursor cursor;
    if (mode.paint == display::paint_text && display::text_cursor_shown(video))
        cursor = {video.cursor_row, video.cursor_column, video.cursor_start, video.cursor_end};

    const int bands = mode.bands();
    // Equal sizes also keep the memcmp below inside both buffers.
    if (!(signal == signal_) || next_.size() != shown_.size()) {
        signal_ = std::move(signal);
        frame_ = Frame{mode.width, mode.height, std::vector<uint32_t>(size_t(mode.width) * size_t(mode.height), 0)};
        if (mode.paint) mode.paint(frame_, video, 0, bands);
        mark(0, mode.height);
    } else if (mode.paint) {
        // In 80-column text this is 4000 / 25 = 160 bytes.
        const size_t band_bytes = bands > 0 ? next_.size() / size_t(bands) : 0;
        // A cursor that moved or changed its shape changes the bands it leaves and enters.
        const bool cursor_changed = !(cursor == cursor_);
        for (int band = 0; band < bands;) {
            const auto differs = [&](int b) {
                if (std::memcmp(&next_[size_t(b) * band_bytes], &shown_[size_t(b) * band_bytes], band_bytes) != 0) return true;
                return cursor_changed && (b == cursor.band || b == cursor_.band);
            };
            if (!differs(band)) {
                ++band;
                continue;
            }
            // Neighbouring changed bands are painted in one call: text bands 3 and 4 give rows 48
            // to 80.
            int end = band + 1;
            while (end < bands && differs(end)) ++end;
            mode.paint(frame_, video, band, end);
            mark(band * mode.band_lines, end * mode.band_lines);
            band = end;
        }
    }
    cursor_ = cursor;
    // Swapping keeps both buffers' storage for the next update.
    shown_.swap(next_);
    return changed_;
}

}  // namespace machine
