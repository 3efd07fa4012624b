// help_text.cpp: the help pages' lines, exactly as shown.
#include "data/help_text.h"

#include <cstddef>

namespace data {

// Lines on each page, in the order the pages follow one another in help_lines. A page starts at
// the sum of the lengths before it: 0, 16, 31, 45, 58 and 69, and the six add up to 78, the number
// of strings below. Adding or removing a line therefore means changing its page's length too, or
// the start of each later page shifts against its text.
const std::array<int, help_page_count> help_page_lengths = {16, 15, 14, 13, 11, 9};

// All pages back to back, with nothing in the data marking where one ends; the empty strings are
// blank lines within a page and count towards its length. The number of strings must equal
// help_line_count: too many do not compile, while too few compile and leave null pointers at the
// end, which help_line would then hand out. Each entry needs its comma, since two adjacent
// literals join into one and move the later lines up by one.
const std::array<const char*, help_line_count> help_lines = {
    // Jigsaw
    "The object of the game is to unscramble the puzzle.",
    "",
    "You can usually see two rectangles (unless they are on top of each",
    "other). The one that is stationary marks the source puzzle piece and",
    "the one that moves with the Cursor keys is the destination piece.",
    "These are the two pieces that will be swapped.",
    "",
    "Keypresses:",
    "Left, Right, Up, and Down Cursor keys move the destination box around.",
    "The space bar marks the current rectangle as the source puzzle piece.",
    "Enter swaps the source puzzle piece with the destination piece.\"",
    "Escape quits to the Jigsaw menu.",
    "",
    "Mouse Buttons:",
    "The left button marks the source puzzle piece.",
    "The right button swaps the source piece with the piece that's pointed to.",
    // Huecrack
    "The object of the game is to guess the pattern that the computer picked.",
    "",
    "To pick a color use the Right and Left Cursor keys or click the left mouse",
    "button on the color you want to place. You'll see a small arrow that points",
    "to the currently selected color.",
    "",
    "To place a piece on the board, use the Up and Down Cursor keys to select the",
    "position to which you'll place the piece, then press the space bar. If",
    "you're using a mouse just click the left button on the space where you want",
    "the piece to be placed. Escape will make the currently selected piece empty.",
    "",
    "When you're ready to see the results and go on the the next column, press",
    "Enter or click the right mouse button.",
    "",
    "For a new game, press N; to quit, press Q; to see the solution, press S",
    // Echoette
    "The object of this game is to correctly repeat the computer's sequences.",
    "",
    "Start a new game by pressing 'E' or clicking on 'N[e]w Game'.",
    "See and/or hear the last sequence by pressing 'R' or clicking on '[R]eplay'.",
    "(If you replay during a game, the game is over.)",
    "Quit to the Echoette menu by pressing 'Q' or clicking on '[Q]uit'.",
    "(Quiting to the Echoette menu doesn't end your game.)",
    "",
    "After the computer plays/shows the sequence, repeat it by pressing the keys",
    "on the keyboard that are indicated, or click the mouse on the buttons on",
    "the screen. You have a limited amount of time to do this. If you exceed the",
    "time limit, your game is over. Your time limit and the rate at which the",
    "computer plays a sequence is determined by the time interval you've chosen",
    "on the difficulty menu.",
    // Scramblet
    "The object of this game is to solve all of the jumbles.",
    "",
    "Press or click on 'Alt-N' to begin a new game; 'Alt-Q'",
    " to quit; or 'Alt-S' to see the solution. (Once you see the",
    "solution, you're game is over.",
    "",
    "While playing, press the keys that you think will solve the jumble or",
    "backspace to make corrections. If you're playing one of the games",
    "that shows more than one jumble simultaneously, you can use the Up, Down,",
    "Left, and Right Cursor keys to move the cursor to another jumble.",
    "",
    "The number of correct answers is automatically tracked in the upper right",
    "corner of the screen.",
    // Nudgeboard
    "The object of this game is to rearrange the pieces so that they're in order.",
    "",
    "The pieces are in order if, starting from the top left corner going right,",
    "they start with the numeral 0 and proceed in ascending order. The letter A",
    "will come after the numeral 9 if your puzzle is larger than 3x3.",
    "",
    "To move the pieces, use the Up, Down, Left, and Right Cursor keys or click",
    "the left mouse button on the piece you want to move.",
    "",
    "For a new game, click on '[N]ew' or press 'N'; to quit the",
    "game, click on '[Q]uit' or press 'Q'.",
    // Leapstone
    "The object of this game is to remove pegs by jumping over adjacent pegs.",
    "",
    "Use the Up, Down, Left, and Right Cursor keys to select the piece that will",
    "do the jump. Use Shift-Up, Shift-Down, Shift-Left, and Shift-Right to jump",
    "the selected piece in the direction of the Cursor key.",
    "",
    "Click the left mouse button on the piece you want to do the jump. Click the",
    "right button on the space to which the jumping piece will land.",
    "",
};

const char* help_line(int n) { return n >= 0 && n < help_line_count ? help_lines[std::size_t(n)] : ""; }

// Kept apart from help_lines, so it is counted neither in the last page's 9 lines nor in
// help_line_count, and help_line cannot return it. Code that shows it has to use this pointer
// directly. Moving it into the array would mean raising both counts.
const char* const leapstone_done_line = "When you are done and cannot jump any more, press or click on 'D'.";

}  // namespace data
