// wildcard.h: DOS wildcard matching on 8.3 names, done the DOS way on the
// 11-byte blank-padded form (8 base bytes, 3 extension bytes).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace machine::dos_names {

using PaddedName = std::array<char, 11>;

// The padded form of an 8.3 name, "." or "..".
PaddedName padded_name(std::string_view name);

// The padded form of a pattern: '*' fills the rest of its part with '?'. Fails for
// bytes a name may not hold or more than one dot.
std::optional<PaddedName> padded_pattern(std::string_view pattern);

// '?' matches any byte, padding included, so "A?.TXT" also finds "A.TXT".
bool matches(const PaddedName& pattern, const PaddedName& name);

}  // namespace machine::dos_names
