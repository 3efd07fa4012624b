// whole_file_writing.h: a host's own small files (the settings template, the window's
// place) written whole: under one of the program's temporaries beside the file, then
// renamed onto it, so a reader never sees half of one and a killed run leaves no
// stray copy for long.
#pragma once

#include <filesystem>
#include <string_view>

namespace hosts {

enum class ExistingFile { replace, keep };

// Writes `contents` to `file`, making its directory first. The temporary is named
// for this process and `purpose` (a lower-case word, machine/temporary_names.h), and
// the temporaries runs killed mid-write left in that directory go first; a running
// copy's stay. With ExistingFile::keep a file already there is left as it is (and
// counts as written; `contents` is not written then). False when the file could not be written; nothing is left
// behind then.
bool write_whole_file(const std::filesystem::path& file, std::string_view contents, std::string_view purpose,
                      ExistingFile existing);

}  // namespace hosts
