// terminal_questions.cpp: the start-up questions and the reading of their answers.
#include "hosts/terminal/terminal_questions.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <variant>

#include "hosts/terminal/colours.h"

namespace terminal {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the terminal has to answer the start-up questions.
constexpr auto answer_wait = milliseconds(1000);
constexpr int pixel_mouse_mode = 1016;

// The questions: kitty keyboard flags, a kitty graphics query, sixel colour registers
// (set to 256, then read), the cell size in pixels, whether SGR pixel mouse reports
// are known; the colours when nothing else told them; then primary device
// attributes, which every terminal answers, as the fence.
constexpr std::string_view questions =
    "\x1B[?u"
    "\x1B_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1B\\"
    "\x1B[?1;3;256S\x1B[?1;1;0S"
    "\x1B[16t"
    "\x1B[?1016$p";
constexpr std::string_view fence = "\x1B[c";

}  // namespace

Answers ask_terminal(TerminalDevice& device, InputParser& parser, std::vector<TerminalInput>& typed,
                     const char* colorterm, int terminfo_colours) {
    Answers a;
    a.capabilities.depth = colour_depth_of(colorterm, terminfo_colours);
    // Only a terminal left at 16 colours is asked about its colours.
    const bool ask_colours = a.capabilities.depth == ColourDepth::palette_16;
    ColourAnswers colours;
    bool kitty_graphics = false, sixel = false, fenced = false;
    if (!device.write(std::string(questions) + std::string(ask_colours ? colour_questions : "") + std::string(fence)))
        return a;
    const auto deadline = Clock::now() + answer_wait;
    std::vector<TerminalInput> inputs;
    while (!fenced) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) break;
        std::string bytes;
        device.wait(int(left), bytes);
        inputs.clear();
        parser.feed(bytes, inputs);
        for (TerminalInput& input : inputs) {
            if (auto* da = std::get_if<DeviceAttributes>(&input)) {
                sixel = da->sixel;
                fenced = true;
            } else if (auto* kg = std::get_if<KittyGraphicsAnswer>(&input)) {
                kitty_graphics = kg->ok;
            } else if (std::holds_alternative<KittyKeyboardAnswer>(input)) {
                a.kitty_keyboard = true;
            } else if (auto* registers = std::get_if<SixelRegisters>(&input)) {
                if (registers->count > 0) a.capabilities.sixel_registers = registers->count;
            } else if (auto* cell = std::get_if<CellPixels>(&input)) {
                a.capabilities.cell_width = cell->width;
                a.capabilities.cell_height = cell->height;
            } else if (auto* mode = std::get_if<ModeAnswer>(&input)) {
                if (mode->mode == pixel_mouse_mode) a.pixel_mouse = mode->state == 1 || mode->state == 2;
            } else if (auto* capability = std::get_if<CapabilityAnswer>(&input)) {
                if (capability->known && capability->name == "colors") colours.colours = std::atoi(capability->value.c_str());
                if (capability->known && capability->name == "RGB") colours.direct = true;
            } else if (auto* colour = std::get_if<PaletteAnswer>(&input)) {
                if (colour->index < 16) colours.base[size_t(colour->index)] = colour->rgb;
                if (colour->index == 255) colours.has_colour_255 = true;
            } else {
                typed.push_back(std::move(input));
            }
        }
    }
    if (kitty_graphics) a.capabilities.images = ImageProtocol::kitty;
    else if (sixel) a.capabilities.images = ImageProtocol::sixel;
    if (ask_colours) {
        a.capabilities.depth = colour_depth_of(colorterm, terminfo_colours, colours);
        a.capabilities.palette = colours.palette();
    }
    return a;
}

}  // namespace terminal
