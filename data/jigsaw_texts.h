// jigsaw_texts.h: the texts of the Jigsaw's dialogs.
#pragma once

namespace data {

// Holds the wording of the Jigsaw's dialogs, mostly the reasons for refusing a file, with a bar at
// each line break.
inline constexpr const char* jigsaw_high_scores_title = "Jigsaw High Scores";
inline constexpr const char* jigsaw_no_puzzle_loaded = "No puzzle has|been loaded!";
inline constexpr const char* jigsaw_lose_puzzle_question = "Load a new picture|right now and|lose current puzzle?";
inline constexpr const char* jigsaw_unrecognised_format =
    "The picture you tried|to load is not in|GIF, PCX, IFF, or|JIGSAW format!";
// One text covers two refusals, resolution and colour count, so it must name the limits of both.
inline constexpr const char* jigsaw_wrong_size =
    "The picture you tried|to load is not in|320x200 resolution or isn't a|4-, 16-, or 256-color picture!";
inline constexpr const char* jigsaw_damaged_puzzle = "The puzzle file you|tried to load is|damaged!";
// Under DOS rules this matches names without an extension too.
inline constexpr const char* jigsaw_file_mask = "*.*";

}  // namespace data
