// dos_path.cpp: parsing DOS path text.
#include "machine/dos/dos_path.h"

#include "machine/dos/short_names.h"
#include "machine/dos/wildcard.h"

namespace machine {
namespace {

// Takes path text apart in order: the drive prefix is stripped, the rest is cut at separators, and
// each piece is checked and put in upper case. One bad piece fails the whole path, while ".." is
// passed on for the caller to resolve.
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<DosPath> parse_dos_path(std::string_view text, LastComponent last) {
    DosPath path;
    if (text.size() >= 2 && text[1] == ':') {
        if (!is_drive_letter(text[0])) return std::nullopt;
        path.drive = uint8_t(dos_names::upper(text.substr(0, 1))[0] - 'A');
        text.remove_prefix(2);
    }
    // Judged after the prefix is gone: "C:" is relative with no components, while "C:\" sets both
    // flags, also with no components.
    path.absolute = !text.empty() && is_separator(text.front());
    path.trailing_separator = !text.empty() && is_separator(text.back());

    std::vector<std::string_view> pieces;
    size_t start = 0;
    // Runs one past the end so that the last piece is closed too; "\A\\B" yields "A" and "B".
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !is_separator(text[i])) continue;
        // Doubled separators are tolerated, as DOS does.
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        // A trailing separator makes the final piece a directory, so wildcards are refused there
        // even in pattern mode.
        const bool is_last = i + 1 == pieces.size() && !path.trailing_separator;
        const bool ok = piece == "." || piece == ".." || dos_names::is_short_name(piece) ||
                        (is_last && last == LastComponent::pattern && dos_names::padded_pattern(piece).has_value());
        if (!ok) return std::nullopt;
        path.components.push_back(dos_names::upper(piece));
    }
    return path;
}

}  // namespace machine
