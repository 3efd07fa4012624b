// page_options_tool.cpp: run by the build under node, writes the page's options
// (page_options.h) to the file it is given, for the page to carry inline.
#include <cstdio>

#include "hosts/kit/page_options.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_options_tool FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const std::string json = hosts::page_options_json();
    const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
