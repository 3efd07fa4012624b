// dos_helpers.cpp: start directory, current directory, memory blocks, far strings.
#include "ui/dos_helpers.h"

#include <cstring>
#include <string>

#include "pc/dos.h"

namespace ui {

// Wraps the DOS layer for callers that work with C strings and plain pointers, turning its
// optional results into empty strings, false or null. A directory saved at the start is later
// handed back to restore_start_directory, which selects the drive before changing the directory.
void save_start_directory(char* buffer) {
    const uint8_t drive = pc::dos::current_drive();
    const std::string directory = pc::dos::current_directory(0).value_or("");
    std::string text;
    text += char('A' + drive);
    text += ":\\";
    // Three characters of prefix, at most 63 of directory and the NUL fill start_directory_bytes
    // (67) exactly.
    text += directory.substr(0, 63);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void restore_start_directory(const char* buffer) {
    if (!buffer[0]) return;
    pc::dos::select_drive(uint8_t(buffer[0] - 'A'));
    pc::dos::change_directory(buffer);
}

bool get_current_directory(char* buffer) {
    const auto directory = pc::dos::current_directory(0);
    if (!directory) {
        buffer[0] = '\0';
        return false;
    }
    const std::string text = directory->substr(0, 63);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool change_directory(const char* path) { return pc::dos::change_directory(path); }

pc::FarPtr dos_alloc(uint32_t bytes) {
    // The extra paragraph means that 0 bytes still asks for one and 16 bytes for two. From 0xFFFF0
    // bytes on, the count no longer fits in 16 bits and would wrap in the cast, so it is refused
    // first.
    const uint32_t paragraphs = bytes / 16 + 1;
    if (paragraphs > 0xFFFF) return {};
    return pc::dos::allocate(uint16_t(paragraphs)).value_or(pc::FarPtr{});
}

void dos_free(pc::FarPtr block) {
    if (!block.is_null()) pc::dos::free(block);
}

uint8_t* far_bytes(pc::FarPtr block, size_t bytes) {
    auto span = pc::dos::block_bytes(block, bytes);
    // A block shorter than the request yields null rather than a partial range.
    return span.size() == bytes ? span.data() : nullptr;
}

size_t far_strlen(const char* text) { return std::strlen(text); }
void far_strcpy(char* destination, const char* source) { std::strcpy(destination, source); }
int far_strcmp(const char* a, const char* b) { return std::strcmp(a, b) == 0 ? 0 : 1; }

}  // namespace ui
