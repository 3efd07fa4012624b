// temporary_names.h: the host names of the files Tangloo writes before it puts them
// in place (saves, the high scores, imported pictures): ".tangloo-<pid>-<purpose>-<n>.tmp".
// They are recognisable as Tangloo's own, DOS never shows them, and they name the
// process that wrote them, so one left by a killed run can be told from one a running
// copy (or an import beside it) is still writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine::temporary_names {

constexpr std::string_view prefix = ".tangloo-";
constexpr std::string_view suffix = ".tmp";

// `purpose` is a lower-case word ("save", "import"); `number` tells apart the
// temporaries one process has at once.
inline std::string make(uint64_t process_id, std::string_view purpose, uint64_t number) {
    return std::string(prefix) + std::to_string(process_id) + "-" + std::string(purpose) + "-" +
           std::to_string(number) + std::string(suffix);
}

// The process that wrote `host_name`, when it is one of these names.
inline std::optional<uint64_t> owner(std::string_view host_name) {
    if (!host_name.starts_with(prefix) || !host_name.ends_with(suffix)) return std::nullopt;
    std::string_view rest = host_name.substr(prefix.size(), host_name.size() - prefix.size() - suffix.size());
    uint64_t process_id = 0;
    size_t digits = 0;
    for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits) {
        if (digits == 19) return std::nullopt;  // more than any process number
        process_id = process_id * 10 + uint64_t(rest[digits] - '0');
    }
    if (digits == 0 || digits >= rest.size() || rest[digits] != '-' || digits + 1 == rest.size()) return std::nullopt;
    for (const char c : rest.substr(digits + 1))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return std::nullopt;
    return process_id;
}

}  // namespace machine::temporary_names
