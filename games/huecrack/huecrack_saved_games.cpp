// huecrack_saved_games.cpp: the Huecrack save and load items, through the file selector.
#include "games/huecrack/huecrack_saved_games.h"

#include <array>
#include <optional>

#include "data/huecrack_texts.h"
#include "data/messages.h"
#include "games/huecrack/huecrack_save_file.h"
#include "games/huecrack/huecrack_state.h"
#include "pc/dos.h"
#include "services/whole_file_save.h"
#include "ui/file_selector/file_selector.h"
#include "ui/message_box.h"
#include "ui/timer.h"
#include "ui/ui_state.h"

namespace huecrack {

namespace {

// The path of the chosen file (128 characters and a NUL, with room); none when the
// player cancelled or chose nothing.
using ChosenPath = std::array<char, 130>;

std::optional<ChosenPath> choose(const char* mask) {
    std::array<char, ui::file_path_bytes> path{};
    if (ui::choose_file(mask, path.data()) != ui::FileSelectorResult::ok) return std::nullopt;
    ChosenPath chosen{};
    if (!ui::take_chosen_path(path.data(), chosen.data())) return std::nullopt;
    return chosen;
}

}  // namespace

void save_huecrack_game() {
    ui::state.critical_error_flag = 0;
    const auto chosen_path = choose("*.*");
    if (!chosen_path) return;
    // Nothing is shown either way; a save that fails leaves the file that was there.
    const SavedGame bytes = encode_saved_game(state.game);
    services::save_whole_file(chosen_path->data(), [&](const services::WriteBytes& write) { return write(bytes); });
}

void load_huecrack_game() {
    ui::state.critical_error_flag = 0;
    const auto chosen_path = choose("*.*");
    if (!chosen_path) return;
    const auto handle = pc::dos::open_for_reading(chosen_path->data());
    if (!handle) return;
    if (ui::state.critical_error_flag) {
        pc::dos::close(*handle);
        return;
    }
    // The whole file first, one byte more than a saved game to notice a longer one.
    std::array<uint8_t, saved_game_bytes + 1> bytes{};
    size_t total = 0;
    while (total < bytes.size()) {
        const uint16_t got = pc::dos::read(*handle, std::span(bytes).subspan(total));
        if (got == 0) break;
        total += got;
    }
    pc::dos::close(*handle);
    if (ui::state.critical_error_flag) return;

    const auto loaded = decode_saved_game(std::span<const uint8_t>(bytes.data(), total), state.game);
    if (!loaded) {
        ui::message_box(data::huecrack_not_a_saved_game, data::oops_button);
        return;
    }
    state.game = *loaded;
    state.game.game_in_progress = 1;
    state.game.game_won = 0;
    state.game.result_shown = 0;
}

}  // namespace huecrack
