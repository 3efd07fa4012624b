// picture_names.cpp: 8.3 names for imported pictures.
#include "hosts/import/picture_names.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace import {
namespace {

// Derives a DOS-style name from a photo's file name and tells whether a directory already has it.
// A caller takes the stem once, then asks for candidates with attempt 0, 1, 2 and so on until
// name_taken finds one free. Names are made in upper case, and name_taken relies on that.
constexpr size_t base_length = 8;
constexpr std::array<std::string_view, 11> device_names = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2",
                                                           "COM3", "COM4", "LPT1", "LPT2", "LPT3"};

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

std::string picture_stem(const std::filesystem::path& photo) {
    std::string stem;
    for (char c : photo.stem().string()) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (keep && stem.size() < base_length) stem += c;
    }
    stem = upper(stem);
    if (stem.empty()) return "PHOTO";
    // DOS and Windows reserve these names even with an extension, so "con.jpg" gives CON_.
    if (std::find(device_names.begin(), device_names.end(), stem) != device_names.end()) stem += '_';
    return stem;
}

std::string candidate_name(const std::string& stem, int attempt) {
    if (attempt == 0) return stem + ".GIF";
    const std::string number = std::to_string(attempt + 1);
    // The number replaces the stem's end to stay within eight characters: HOLIDAYS gives
    // HOLIDAY2.GIF at attempt 1 and HOLIDA10.GIF at attempt 9.
    return stem.substr(0, base_length - std::min(base_length, number.size())) + number + ".GIF";
}

bool name_taken(const std::filesystem::path& directory, const std::string& name) {
    std::error_code error;
    // Only the file's name is put into upper case, so `name` must be so already. A directory that
    // cannot be read counts as having no such name.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (upper(it->path().filename().string()) == name) return true;
    return false;
}

}  // namespace import
