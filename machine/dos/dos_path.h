// dos_path.h: a DOS path taken apart: drive letter, absolute or relative, and its
// components in upper case. Resolution against a drive happens elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine {

struct DosPath {
    std::optional<uint8_t> drive;         // 0 = A, from an "X:" prefix
    bool absolute = false;                // starts at the drive's root
    std::vector<std::string> components;  // upper case; may hold "." and ".."
    bool trailing_separator = false;      // ends in '\' (a directory, never a file)
};

enum class LastComponent : uint8_t { name, pattern };

// Splits `text` at '\' and '/'. Every component must be ".", ".." or an 8.3 name;
// with `LastComponent::pattern` the last one may carry '*' and '?'. Fails for bytes
// DOS forbids in names.
std::optional<DosPath> parse_dos_path(std::string_view text, LastComponent last = LastComponent::name);

}  // namespace machine
