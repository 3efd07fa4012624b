// script.cpp: parsing the headless script.
#include "hosts/headless/script.h"

#include <charconv>
#include <sstream>

#include "machine/keymap.h"

namespace headless {
namespace {

// Turns the script text into a list of commands, line by line, and stops at the first line that is
// wrong. Each branch checks its arguments here because HeadlessHost::execute uses them unchecked,
// dereferencing the result of parse_key for instance. Commands read before a faulty line stay in
// the result, so a caller must look at `error` first. Each command keeps its line number for
// problems met during the run.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The whole word must be a number: "12x" fails because parsing stops before the end, and a value
// too large for an int fails too.
bool to_int(const std::string& s, int& out) {
    const auto* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// No name means left, so `press` alone and `click 10 5` use the left button. The values are bits:
// both is 1 + 2.
std::optional<uint8_t> buttons_named(const std::string& name) {
    if (name.empty() || name == "left") return 1;
    if (name == "right") return 2;
    if (name == "both") return 3;
    return std::nullopt;
}

}  // namespace

ParseResult parse_script(const std::string& text) {
    ParseResult result;
    std::istringstream in(text);
    std::string raw;
    int line_number = 0;
    while (std::getline(in, raw)) {
        ++line_number;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string{} : trim(line.substr(space + 1));
        std::istringstream words(rest);
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        Command c;
        c.line = line_number;
        // Only records the message; the branch runs on, and the test after the chain ends the
        // parse.
        auto fail = [&](const std::string& why) {
            result.error = "line " + std::to_string(line_number) + ": " + why;
        };
        if (verb == "key") {
            c.verb = Verb::key;
            c.text = rest;
            if (args.size() != 1 || !machine::parse_key(rest)) fail("unknown key '" + rest + "'");
        } else if (verb == "type") {
            // Taken from `raw`, since `line` has lost its outer blanks. The 5 skips the verb and
            // one space, so "type  hi " types a space, "hi" and a space. A bare `type` types
            // nothing.
            c.verb = Verb::type;
            // Everything after "type " is typed, spaces included.
            c.text = space == std::string::npos ? std::string{} : raw.substr(raw.find("type") + 5);
            while (!c.text.empty() && (c.text.back() == '\r' || c.text.back() == '\n')) c.text.pop_back();
            for (char ch : c.text) {
                if (!machine::parse_key(std::string(1, ch))) fail(std::string("cannot type '") + ch + "'");
            }
        } else if (verb == "break") {
            c.verb = Verb::ctrl_break;
            if (!args.empty()) fail("break takes nothing");
        } else if (verb == "mouse" || verb == "pointer") {
            // Both take two numbers, but the host multiplies those of `mouse` by 8: `mouse 10 5`
            // puts the pointer at 80, 40.
            c.verb = verb == "mouse" ? Verb::mouse : Verb::pointer;
            if (args.size() != 2 || !to_int(args[0], c.a) || !to_int(args[1], c.b)) fail(verb + " needs two numbers");
        } else if (verb == "press") {
            c.verb = Verb::press;
            auto b = buttons_named(args.empty() ? "" : args[0]);
            if (!b || args.size() > 1) fail("press left|right|both");
            else c.buttons = *b;
        } else if (verb == "release") {
            c.verb = Verb::release;
        } else if (verb == "click") {
            c.verb = Verb::click;
            auto b = buttons_named(args.size() > 2 ? args[2] : "");
            if (args.size() < 2 || args.size() > 3 || !to_int(args[0], c.a) || !to_int(args[1], c.b) || !b)
                fail("click COL ROW [left|right|both]");
            else c.buttons = *b;
        } else if (verb == "wait") {
            c.verb = Verb::wait;
            // `wait 0` is allowed and acts like `idle`: the script goes on at the program's next
            // wait that is not for the clock.
            if (args.size() != 1 || !to_int(args[0], c.a) || c.a < 0) fail("wait needs a tick count");
        } else if (verb == "idle") {
            c.verb = Verb::idle;
        } else if (verb == "screen" || verb == "cells" || verb == "shot" || verb == "audio") {
            c.verb = verb == "screen" ? Verb::screen : verb == "cells" ? Verb::cells : verb == "shot" ? Verb::shot : Verb::audio;
            // The whole rest of the line is the name, so a file name may contain spaces.
            c.text = rest;
            if (rest.empty()) fail(verb + " needs a file name");
        } else {
            fail("unknown command '" + verb + "'");
        }
        if (!result.error.empty()) return result;
        result.commands.push_back(c);
    }
    return result;
}

}  // namespace headless
