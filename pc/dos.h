// dos.h: DOS services (interrupt 21h). Paths are DOS paths in code page 437: an
// optional drive letter and colon, components separated by '\', 8.3 names, matched
// without regard to case. Failures come back to the caller; a drive that is not
// ready also goes through the critical-error vector (24h) first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pc/far_ptr.h"

namespace pc::dos {

using Handle = uint16_t;

// Files.
std::optional<Handle> open_for_reading(std::string_view path);  // 3Dh, binary
std::optional<Handle> create(std::string_view path);            // 3Ch, normal attributes
// 5Ah for a save: a new file beside `target` (in its directory), under a name
// nothing there has and no directory search shows, and its path (in the form
// `target` has). `replace` puts it in the target's place; until then, and if the
// save is given up (`remove`), a failure to make or write it is the target's.
struct TemporaryFile {
    Handle handle;
    std::string path;
};
std::optional<TemporaryFile> create_replacement(std::string_view target);
uint16_t read(Handle handle, std::span<uint8_t> buffer);        // 3Fh: bytes read, 0 at the end or on failure
uint16_t read_far(Handle handle, FarPtr buffer, uint16_t bytes);
uint16_t write(Handle handle, std::span<const uint8_t> data);   // 40h: bytes written
bool skip(Handle handle, uint32_t bytes);                       // 42h from the current position
std::optional<uint32_t> length(Handle handle);                  // 42h to the end and back
bool close(Handle handle);                                      // 3Eh
bool exists(std::string_view path);                             // 4300h on a file
bool remove(std::string_view path);                             // 41h
// 56h with replacement: renames `from` over `to` in one step, so that readers see
// either the old or the new file and never a half-written one.
bool replace(std::string_view from, std::string_view to);

// Drives and directories.
uint8_t current_drive();                 // 19h: 0 = A
void select_drive(uint8_t drive);        // 0Eh: read current_drive() back to see whether it took
// 47h: the current directory of `drive` (0 = default, 1 = A) without drive letter
// and leading backslash, at most 63 characters; empty for the root.
std::optional<std::string> current_directory(uint8_t drive = 0);
bool change_directory(std::string_view path);  // 3Bh

// Directory search: the 43-byte search record lives in the disk transfer area.
constexpr size_t search_record_bytes = 43;
constexpr size_t search_attribute_offset = 21;
constexpr size_t search_name_offset = 30;
namespace attribute {
constexpr uint8_t read_only = 0x01;
constexpr uint8_t hidden = 0x02;
constexpr uint8_t system = 0x04;
constexpr uint8_t volume_label = 0x08;
constexpr uint8_t directory = 0x10;
constexpr uint8_t archive = 0x20;
}  // namespace attribute

uint8_t* transfer_area();                // 2Fh
void set_transfer_area(uint8_t* area);   // 1Ah: at least 43 bytes, owned by the caller
bool find_first(std::string_view pattern, uint8_t attributes);  // 4Eh
bool find_next();                        // 4Fh

// Memory blocks of 16-byte paragraphs.
std::optional<FarPtr> allocate(uint16_t paragraphs);  // 48h
bool free(FarPtr block);                              // 49h
// The bytes of a block the program owns, for reading and writing it in place.
std::span<uint8_t> block_bytes(FarPtr block, size_t bytes);

[[noreturn]] void exit(uint8_t status);  // 4Ch

}  // namespace pc::dos
