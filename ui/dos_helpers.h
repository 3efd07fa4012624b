// dos_helpers.h: the DOS services the console offers the rest of the program.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/far_ptr.h"

namespace ui {

constexpr size_t start_directory_bytes = 67;

// "C:\DIR\SUB": drive letter, colon, backslash, current directory, NUL.
void save_start_directory(char* buffer);
void restore_start_directory(const char* buffer);
// The current directory of the current drive, without drive and leading backslash.
bool get_current_directory(char* buffer /* 64 bytes */);
bool change_directory(const char* path);

// A block of bytes / 16 + 1 paragraphs, offset 0; null when DOS refuses.
pc::FarPtr dos_alloc(uint32_t bytes);
void dos_free(pc::FarPtr block);
uint8_t* far_bytes(pc::FarPtr block, size_t bytes);  // the block's bytes in place

size_t far_strlen(const char* text);
void far_strcpy(char* destination, const char* source);
int far_strcmp(const char* a, const char* b);  // 0 when equal, 1 otherwise

}  // namespace ui
