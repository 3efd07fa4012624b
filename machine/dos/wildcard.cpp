// wildcard.cpp: padded 8.3 forms and wildcard matching.
#include "machine/dos/wildcard.h"

#include "machine/dos/short_names.h"

namespace machine::dos_names {
namespace {

// Brings names and patterns into one 11-byte layout, so that matches() can compare them position
// by position. It folds no case: padded_pattern() upper-cases its input but padded_name() copies
// bytes unchanged, so names must arrive in upper case, as assign_short_names() gives them.
constexpr size_t base_bytes = 8;

// Writes one part of a pattern (base or extension) into `out`, blank-padded.
bool fill_pattern_part(std::string_view part, char* out, size_t size) {
    // Blanks are not written here: the caller must have filled the array with them.
    size_t at = 0;
    for (char c : part) {
        if (c == '*') {
            while (at < size) out[at++] = '?';
            return true;  // DOS ignores what follows a '*' in the same part
        }
        if (c != '?' && !is_name_byte(c)) return false;
        // Characters beyond the part's size are checked but dropped, so LONGFILENAME acts as
        // LONGFILE.
        if (at < size) out[at++] = upper(std::string_view(&c, 1))[0];
    }
    return true;
}

}  // namespace

PaddedName padded_name(std::string_view name) {
    PaddedName padded;
    padded.fill(' ');
    // Here the dots are stored as base bytes. In other names the dot only separates: "A.B" becomes
    // A, seven blanks, B and two blanks.
    if (name == "." || name == "..") {
        for (size_t i = 0; i < name.size(); ++i) padded[i] = '.';
        return padded;
    }
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    for (size_t i = 0; i < base.size() && i < base_bytes; ++i) padded[i] = base[i];
    for (size_t i = 0; i < extension.size() && i < padded.size() - base_bytes; ++i) padded[base_bytes + i] = extension[i];
    return padded;
}

std::optional<PaddedName> padded_pattern(std::string_view pattern) {
    if (pattern.empty()) return std::nullopt;
    if (pattern == "." || pattern == "..") return padded_name(pattern);
    const size_t dot = pattern.find('.');
    const std::string_view base = pattern.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    if (extension.find('.') != std::string_view::npos) return std::nullopt;
    PaddedName padded;
    padded.fill(' ');
    if (!fill_pattern_part(base, padded.data(), base_bytes)) return std::nullopt;
    // Without a dot the extension stays blank, so "*" finds only names that have none, while "*.*"
    // becomes eleven '?' and matches every name.
    if (!fill_pattern_part(extension, padded.data() + base_bytes, padded.size() - base_bytes)) return std::nullopt;
    return padded;
}

bool matches(const PaddedName& pattern, const PaddedName& name) {
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    return true;
}

}  // namespace machine::dos_names
