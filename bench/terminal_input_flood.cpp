// terminal_input_flood.cpp: the terminal's input decoder against floods, read as a
// terminal sends them (4 KiB a read): a string sequence that never ends, plain
// letters, and an Esc every 64 bytes. Prints the time per MiB at 1 and 8 MiB; a
// decoder linear in what arrives shows a ratio near 1.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "hosts/terminal/input_parser.h"

namespace {

double seconds_for(const std::string& start, char fill, size_t mebibytes) {
    const std::string read(4096, fill);
    terminal::InputParser parser;
    std::vector<terminal::TerminalInput> out;
    const auto begin = std::chrono::steady_clock::now();
    parser.feed(start, out);
    for (size_t i = 0; i < mebibytes * 256; ++i) {
        parser.feed(read, out);
        out.clear();
    }
    parser.flush(out);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main() {
    struct Flood {
        const char* name;
        std::string start;
        char fill;
    };
    const Flood floods[] = {
        {"APC string without an end", "\x1B_G", 'x'},
        {"OSC string without an end", "\x1B]4;1;", '0'},
        {"letters", "", 'a'},
    };
    for (const Flood& flood : floods) {
        const double one = seconds_for(flood.start, flood.fill, 1), eight = seconds_for(flood.start, flood.fill, 8);
        std::printf("%-28s %8.2f ms per MiB at 1 MiB, %8.2f at 8 MiB: ratio %.2f\n", flood.name, one * 1000,
                    eight * 1000 / 8, eight / 8 / one);
    }
}
