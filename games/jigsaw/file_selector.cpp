// file_selector.cpp: placeholder until the dialog lands.
#include "games/jigsaw/file_selector.h"

#include <cstring>

namespace jigsaw {

// Answers every request for a file with cancel after filling the path with spaces, and copies a
// path out up to its first space or NUL.
FileSelectorResult choose_file(const char*, char* path) {
    std::memset(path, ' ', file_path_bytes);
    return FileSelectorResult::cancel;
}

bool take_chosen_path(const char* path, char* out) {
    size_t n = 0;
    while (n < file_path_bytes && path[n] != ' ' && path[n] != '\0') {
        out[n] = path[n];
        ++n;
    }
    // A path of full length puts the NUL at out[file_path_bytes], so out needs one byte more than
    // path.
    out[n] = '\0';
    return n > 0;
}

}  // namespace jigsaw
