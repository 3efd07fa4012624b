// hiscores_file.cpp: reading HISCORES at start-up and writing it at quit, so that a
// failed save never costs the player the file they had.
#include "services/hiscores_file.h"

#include "pc/dos.h"
#include "services/high_scores.h"
#include "ui/timer.h"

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

std::optional<HighScoreTable> decode_high_scores(std::span<const uint8_t> bytes) {
    if (bytes.size() != hiscores_file_bytes) return std::nullopt;
    HighScoreTable table{};
    for (size_t i = 0; i < table.size(); ++i) {
        uint16_t score = uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (lower_is_better(int(i) / entries_per_game) && score > built_in_time_ticks) score = built_in_time_ticks;
        table[i].score = score;
        for (size_t c = 0; c < name_length; ++c) {
            const uint8_t byte = bytes[hiscores_names_offset + i * name_length + c];
            table[i].name[c] = (byte >= 0x20 && byte <= 0x7E) ? char(byte) : ' ';
        }
        table[i].name[name_length] = '\0';
    }
    return table;
}

void load_high_scores() {
    ui::critical_error_flag = 0;
    const auto handle = pc::dos::open_for_reading(hiscores_file_name);
    if (!handle) return;
    if (ui::critical_error_flag) {
        pc::dos::close(*handle);
        return;
    }
    // One byte more than a good file holds shows a file that is too long.
    std::array<uint8_t, hiscores_file_bytes + 1> bytes{};
    const uint16_t got = pc::dos::read(*handle, bytes);
    const bool failed = ui::critical_error_flag != 0;
    pc::dos::close(*handle);
    if (failed) return;
    if (auto table = decode_high_scores(std::span(bytes).first(got))) high_score_table = *table;
}

void save_high_scores() {
    ui::critical_error_flag = 0;
    const auto bytes = encode_high_scores(high_score_table);
    const auto handle = pc::dos::create(hiscores_new_file_name);
    if (!handle) return;
    bool written = ui::critical_error_flag == 0 && pc::dos::write(*handle, bytes) == bytes.size();
    written = pc::dos::close(*handle) && written && ui::critical_error_flag == 0;
    if (!written || !pc::dos::replace(hiscores_new_file_name, hiscores_file_name)) pc::dos::remove(hiscores_new_file_name);
}

}  // namespace services
