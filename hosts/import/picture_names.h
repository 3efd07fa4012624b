// picture_names.h: the 8.3 name an imported photo gets in PICTURES: made from the
// photo's own name, and free in the directory whatever the case.
#pragma once

#include <filesystem>
#include <string>

namespace import {

// The stem a photo's file name gives: its letters and digits (and - and _) in upper
// case, at most eight; "PHOTO" when none are left; a DOS device name gets a '_'.
std::string picture_stem(const std::filesystem::path& photo);

// The `attempt`-th candidate (0 first): STEM.GIF, then STEM2.GIF, STEM3.GIF, ...
// with the stem cut short so that the number fits in eight characters.
std::string candidate_name(const std::string& stem, int attempt);

// True when `directory` holds an entry of that name in any case.
bool name_taken(const std::filesystem::path& directory, const std::string& name);

}  // namespace import
