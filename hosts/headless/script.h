// script.h: the headless host's command language, one command a line, '#' comments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace headless {

enum class Verb { key, type, ctrl_break, mouse, pointer, press, release, click, wait, idle, screen, cells, shot, audio };

struct Command {
    Verb verb = Verb::idle;
    std::string text;        // key name, text to type, file name
    int a = 0, b = 0;        // column/row, x/y or tick count
    uint8_t buttons = 0;     // press / click
    int line = 0;
};

struct ParseResult {
    std::vector<Command> commands;
    std::string error;  // empty when the whole script parsed
};

ParseResult parse_script(const std::string& text);

}  // namespace headless
