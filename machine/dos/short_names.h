// short_names.h: DOS 8.3 names: which bytes a name may hold, the upper-case form
// of a host name that already fits, and stable aliases (LONGNA~1.GIF) for the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace machine::dos_names {

// A byte a DOS file name may hold (either case; wildcards not included). Bytes of
// 80h and above are refused: host names are not stored in code page 437.
bool is_name_byte(char c);

// ASCII letters folded to upper case, every other byte unchanged.
std::string upper(std::string_view text);

// True for a name of 1-8 name bytes, optionally a dot and 1-3 more ("." and ".."
// are not names). Lower case is accepted; the DOS form is upper(name).
bool is_short_name(std::string_view name);

// The 8.3 name of each host entry, in the order given: names that already fit
// appear in upper case (the first in sorted order wins when two differ only in
// case), the others get an alias "BASE~N.EXT" that collides with no other name.
// `sorted_host_names` must be sorted and free of duplicates. An entry that gets
// no name (impossible in practice) gets an empty string and must be left out.
std::vector<std::string> assign_short_names(const std::vector<std::string>& sorted_host_names);

}  // namespace machine::dos_names
