// menu_texts.cpp: menu titles and items. A character in brackets is the item's
// hotkey; FBh is a check mark, 08h 08h a colour sample.
#include "data/menu_texts.h"

namespace data {

// Lays the menus over one flat list of strings: a row names the slice a menu owns, its title first
// and its items after it. The slices follow one another without gaps, so a row's first number is
// the previous row's first plus its count: Huecrack starts at 23 + 13 = 36, and the last menu ends
// at 108 + 8 = 116, the size of the list. Adding or dropping a string therefore shifts the first
// number of each later row and changes menu_string_count. Row 0, the main menu, is the one without
// an Ok button.
const MenuTable menu_table = {{
    {0x31, 0, 12, 0},   // 0 main menu
    {0x1E, 12, 11, 1},  // 1 Jigsaw
    {0x7C, 23, 13, 1},  // 2 Jigsaw difficulty
    {0x1E, 36, 9, 1},   // 3 Huecrack
    {0x7C, 45, 5, 1},   // 4 Huecrack difficulty
    {0x1E, 50, 7, 1},   // 5 Echoette
    {0x7C, 57, 5, 1},   // 6 Echoette difficulty
    {0x1E, 62, 7, 1},   // 7 Scramblet
    {0x7C, 69, 9, 1},   // 8 Scramblet options
    {0x1E, 78, 8, 1},   // 9 Nudgeboard
    {0x7C, 86, 11, 1},  // 10 Nudgeboard colours
    {0x1E, 97, 7, 1},   // 11 Leapstone
    {0x7C, 104, 4, 1},  // 12 Leapstone options
    {0x47, 108, 8, 1},  // 13 Leapstone colours
}};

// Items that can be checked end in FBh or in a space at the same place, so a mark can be set or
// cleared without changing the length. Hotkeys are unique within a menu, which is why Scramblet's
// timed items use T, m and i. Leapstone's colours keep the digits they have in the Nudgeboard
// menu, so they run from 2 to 7. A hex digit right after \x08 would be read as part of the escape;
// the backslash or dash there ends it. With too few strings the array still compiles, and null
// pointers fill its end.
const std::array<const char*, menu_string_count> initial_menu_texts = {
    // 0
    "Tangloo Main Menu",
    "Program [I]nformation",
    "[J]igsaw Menu",
    "[H]uecrack Menu",
    "[E]choette Menu",
    "[S]cramblet Menu",
    "[L]eapstone Menu",
    "[N]udgeboard Menu",
    "[T]urn Sound Off",
    "[R]ead Documentation",
    "Print [D]ocumentation",
    "[Q]uit Tangloo",
    // 12
    "Jigsaw Menu",
    "Set [D]ifficulty",
    "[H]elp with Jigsaw",
    "[P]lay Jigsaw",
    "[L]oad Puzzle",
    "S[c]ramble Puzzle",
    "S[a]ve Puzzle",
    "[V]iew Puzzle",
    "Jigsaw H[i]gh Scores",
    "Tangloo [M]ain Menu",
    "[Q]uit Tangloo",
    // 23
    "Jigsaw Difficulty Menu",
    "[A]) 8 x 4",
    "[B]) 10 x 4",
    "[C]) 20 x 4",
    "[D]) 40 x 4",
    "[E]) 8 x 8",
    "[F]) 10 x 8",
    "[G]) 20 x 8",
    "[H]) 40 x 8",
    "[I]) 8 x 10",
    "[J]) 10 x 10",
    "[K]) 20 x 10",
    "[L]) 40 x 10",
    // 36
    "Huecrack Main Menu",
    "Set [D]ifficulty",
    "[H]elp with Huecrack",
    "[P]lay Huecrack",
    "[L]oad Game",
    "[S]ave Current Game",
    "Huecrack H[i]gh Scores",
    "Tangloo [M]ain Menu",
    "[Q]uit Tangloo",
    // 45
    "Huecrack Difficulty Menu",
    "Set Puzzle [W]idth",
    "[B]lank Spaces? No ",
    "Set [N]umber of Colors",
    "[R]eturn to Huecrack Menu",
    // 50
    "Echoette Main Menu",
    "Set [D]ifficulty",
    "[H]elp with Echoette",
    "[P]lay Echoette",
    "Echoette H[i]gh Scores",
    "Tangloo [M]ain Menu",
    "[Q]uit Tangloo",
    // 57
    "Echoette Difficulty Menu",
    "Set [C]lues",
    "Set [N]umber of Buttons",
    "Set [T]ime Interval",
    "[R]eturn to Echoette Menu",
    // 62
    "Scramblet Main Menu",
    "Set [G]ame Options",
    "[H]elp with Scramblet",
    "[P]lay Scramblet",
    "Scramblet H[i]gh Scores",
    "Tangloo [M]ain Menu",
    "[Q]uit Tangloo",
    // 69
    "Scramblet Game Options",
    "[O]ne at a Time \xFB",
    "[S]ix at a Time  ",
    "[E]ighteen at a Time  ",
    "[T]imed One at a Time  ",
    "Ti[m]ed Six at a Time  ",
    "T[i]med Eighteen at a Time  ",
    "Set [W]ord Size",
    "[R]eturn to Scramblet Menu",
    // 78
    "Nudgeboard Main Menu",
    "Set Puzzle [C]olors",
    "Set Puzzle [D]imensions",
    "[H]elp with Nudgeboard",
    "[P]lay Nudgeboard",
    "Nudgeboard H[i]gh Scores",
    "Tangloo [M]ain Menu",
    "[Q]uit Tangloo",
    // 86
    "Nudgeboard Color Menu",
    "[1]) -\x08\x08- Black  ",
    "[2]) -\x08\x08- Blue  ",
    "[3]) -\x08\x08- Green  ",
    "[4]) -\x08\x08- Cyan  ",
    "[5]) -\x08\x08- Red  ",
    "[6]) -\x08\x08- Magenta  ",
    "[7]) -\x08\x08- Brown  ",
    "[8]) -\x08\x08- Gray  ",
    "Use a [M]ix of Colors \xFB",
    "[R]eturn to Nudgeboard Menu",
    // 97
    "Leapstone Main Menu",
    "Set [G]ame Options",
    "[H]elp with Leapstone",
    "[P]lay Leapstone",
    "Leapstone H[i]gh Scores",
    "Tangloo [M]ain Menu",
    "[Q]uit Tangloo",
    // 104
    "Leapstone Option Menu",
    "Set Puzzle [D]imensions",
    "Set Puzzle [C]olors",
    "[R]eturn to Leapstone Menu",
    // 108
    "Leapstone Color Menu",
    "[2]) -\x08\x08- Blue \xFB",
    "[3]) -\x08\x08- Green  ",
    "[4]) -\x08\x08- Cyan  ",
    "[5]) -\x08\x08- Red  ",
    "[6]) -\x08\x08- Magenta  ",
    "[7]) -\x08\x08- Brown  ",
    "[R]eturn to Leapstone Menu",
};

}  // namespace data
