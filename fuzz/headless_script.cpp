// headless_script.cpp: fuzz target for the headless host's script language: any
// text gives its commands in order, each from a line of the text, or one error that
// names the line; a key command names a key the keyboard knows.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_check.h"
#include "hosts/headless/script.h"
#include "machine/keymap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const headless::ParseResult parsed = headless::parse_script(text);
    if (!parsed.error.empty()) fuzz::check(parsed.error.starts_with("line "), "an error names the line");
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    int previous = 0;
    for (const headless::Command& command : parsed.commands) {
        fuzz::check(command.line > previous && command.line <= lines, "commands come in the order of their lines");
        previous = command.line;
        if (command.verb == headless::Verb::key)
            fuzz::check(machine::parse_key(command.text).has_value(), "a key command names a known key");
    }
    return 0;
}
