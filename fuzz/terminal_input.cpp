// terminal_input.cpp: fuzz target for the terminal's input decoder. The first byte
// sets the size of the reads the rest arrives in; the decoder must give the same
// inputs however the bytes are split, keep no more than its limits between reads,
// and report only pointers on the screen's cells or pixels.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "hosts/terminal/input_parser.h"

namespace {

using terminal::TerminalInput;

// Inherits the call operator of each lambda it is built from, so overload resolution picks the one
// whose parameter matches the alternative held. No lambda below takes just anything, so a new
// alternative in TerminalInput needs a lambda of its own.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduces the base classes from the initialisers, since a lambda's type cannot be written out as a
// template argument.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// One input as text, to compare two decodings.
std::string describe(const TerminalInput& input) {
    // std::visit needs one return type from all the lambdas, which is why those that return a bare
    // literal wrap it in std::string.
    return std::visit(
        Overloaded{
            [](const machine::KeyStroke& k) { return "key " + std::to_string(k.code) + "/" + std::to_string(k.held_flags); },
            [](const terminal::MouseReport& m) {
                // Checked here because both decodings pass through describe, so reports from split
                // and whole reads are held to the same bounds, 0 to 65535.
                fuzz::check(m.x >= 0 && m.y >= 0 && m.x < 65536 && m.y < 65536, "a pointer report lies on the screen");
                return "mouse " + std::to_string(m.x) + "," + std::to_string(m.y) + "/" + std::to_string(m.buttons);
            },
            [](const terminal::CapabilityAnswer& c) {
                // The suffix keeps an unknown capability distinct from a known one with the same
                // name and value.
                return "capability " + c.name + "=" + c.value + (c.known ? "" : " unknown");
            },
            [](const terminal::PaletteAnswer& p) { return "palette " + std::to_string(p.index) + " " + std::to_string(p.rgb); },
            [](const terminal::CellPixels& c) { return "cell " + std::to_string(c.width) + "x" + std::to_string(c.height); },
            [](const terminal::ModeAnswer& m) { return "mode " + std::to_string(m.mode) + " " + std::to_string(m.state); },
            [](const terminal::SixelRegisters& s) { return "registers " + std::to_string(s.count); },
            [](const terminal::KittyKeyboardAnswer& k) { return "kitty keyboard " + std::to_string(k.flags); },
            [](const terminal::KittyGraphicsAnswer& k) { return std::string(k.ok ? "kitty graphics" : "no kitty graphics"); },
            [](const terminal::DeviceAttributes& d) { return std::string(d.sixel ? "attributes sixel" : "attributes"); },
            [](const terminal::Interrupt&) { return std::string("interrupt"); },
            [](const terminal::Suspend&) { return std::string("suspend"); },
        },
        input);
}

// read_size must not be 0, or the loop would never advance.
std::vector<std::string> decoded(std::string_view bytes, size_t read_size) {
    terminal::InputParser parser;
    std::vector<TerminalInput> out;
    // Ten bytes with a read size of 4 arrive as 4, 4 and 2: substr shortens the last read.
    for (size_t at = 0; at < bytes.size(); at += read_size) {
        parser.feed(bytes.substr(at, read_size), out);
        fuzz::check(parser.held_bytes() <= terminal::InputParser::longest_csi + terminal::InputParser::longest_string,
                    "the decoder keeps no more than its limits between reads");
    }
    // No more bytes will come, so whatever the parser still holds has to be settled before the two
    // results are compared.
    parser.flush(out);
    fuzz::check(!parser.waiting(), "nothing waits after a flush");
    std::vector<std::string> described;
    for (const TerminalInput& input : out) described.push_back(describe(input));
    return described;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte is read below, so an empty input has to stop here.
    if (size == 0) return 0;
    // Gives 1 to 64, never 0: a byte of 200 leaves 8 and so reads of 9.
    const size_t read_size = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The second size exceeds the text's length, so everything arrives in one read, and it stays
    // above 0 even when the text is empty.
    fuzz::check(decoded(bytes, read_size) == decoded(bytes, bytes.size() + 1), "the reads' sizes change nothing");
    return 0;
}
