// file_selector.h: the modal dialog for choosing a file on any drive.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

enum class FileSelectorResult : uint8_t { ok = 1, cancel = 2, disk_error = 255 };

constexpr size_t file_path_bytes = 128;

// `path` receives 128 characters, space-filled and not NUL-terminated: the full path
// of the chosen file on Ok (or spaces when the name field was empty).
FileSelectorResult choose_file(const char* mask, char* path);

// The characters of a returned path before the first space or NUL, NUL-terminated
// into `out` (129 bytes); false when it is empty.
bool take_chosen_path(const char* path, char* out);

}  // namespace ui
