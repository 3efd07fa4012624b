// hiscores_file.cpp: reading HISCORES at start-up and writing it at quit, so that a
// failed save never costs the player the file they had.
#include "services/hiscores_file.h"

#include <algorithm>

#include "pc/dos.h"
#include "services/high_scores.h"
#include "services/services_state.h"
#include "services/whole_file_save.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace services {

std::array<uint8_t, hiscores_file_bytes> encode_high_scores(const HighScoreTable& table) {
    std::array<uint8_t, hiscores_file_bytes> bytes{};
    for (size_t i = 0; i < table.size(); ++i) {
        bytes[2 * i] = uint8_t(table[i].score);
        bytes[2 * i + 1] = uint8_t(table[i].score >> 8);
        for (size_t c = 0; c < name_length; ++c)
            bytes[hiscores_names_offset + i * name_length + c] = uint8_t(table[i].name[c]);
    }
    return bytes;
}

HighScoreTable read_high_scores(const HighScoreTable& table, std::span<const uint8_t> bytes) {
    auto laid = encode_high_scores(table);
    std::copy_n(bytes.begin(), std::min(bytes.size(), laid.size()), laid.begin());
    HighScoreTable result{};
    for (size_t i = 0; i < result.size(); ++i) {
        result[i].score = uint16_t(laid[2 * i] | (laid[2 * i + 1] << 8));
        // A NUL among the name bytes ends the name as shown; the bytes after it stay.
        std::copy_n(laid.begin() + long(hiscores_names_offset + i * name_length), name_length, result[i].name);
        result[i].name[name_length] = '\0';
    }
    return result;
}

void load_high_scores() {
    ui::state.critical_error_flag = 0;
    const auto handle = pc::dos::open_for_reading(hiscores_file_name);
    if (!handle) return;
    if (ui::state.critical_error_flag) {
        pc::dos::close(*handle);
        return;
    }
    // The scores, then the names; a disk error keeps what came before it.
    std::array<uint8_t, hiscores_file_bytes> bytes{};
    size_t got = 0;
    while (got < bytes.size()) {
        const uint16_t chunk = pc::dos::read(*handle, std::span(bytes).subspan(got));
        if (chunk == 0 || ui::state.critical_error_flag) break;
        got += chunk;
    }
    pc::dos::close(*handle);
    state.high_score_table = read_high_scores(state.high_score_table, std::span(bytes).first(got));
}

void save_high_scores() {
    ui::state.critical_error_flag = 0;
    const auto bytes = encode_high_scores(state.high_score_table);
    save_whole_file(hiscores_file_name, [&](const WriteBytes& write) { return write(bytes); });
}

}  // namespace services
