// dos_names.cpp: fuzz target for DOS path and 8.3-name handling: path parsing in both
// modes, wildcard patterns and matching, and the short names given to host names.
// The input is lines: the first is a path, the second a pattern, the rest host names.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/short_names.h"
#include "machine/dos/wildcard.h"

namespace {

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace names = machine::dos_names;
    const auto lines = lines_of({reinterpret_cast<const char*>(data), size});
    const std::string& path_text = lines[0];
    const std::string& pattern_text = lines.size() > 1 ? lines[1] : lines[0];

    for (const auto last : {machine::LastComponent::name, machine::LastComponent::pattern}) {
        const auto path = machine::parse_dos_path(path_text, last);
        if (!path) continue;
        fuzz::check(!path->drive || *path->drive < 26, "a drive letter is A to Z");
        for (size_t i = 0; i < path->components.size(); ++i) {
            const std::string& component = path->components[i];
            const bool pattern_allowed = last == machine::LastComponent::pattern && i + 1 == path->components.size();
            fuzz::check(component == "." || component == ".." || names::is_short_name(component) ||
                            (pattern_allowed && names::padded_pattern(component)),
                        "every component is a name, a dot entry or (last) a pattern");
            fuzz::check(component == names::upper(component), "components come out in upper case");
        }
    }

    const auto pattern = names::padded_pattern(pattern_text);
    // The host names as a directory lists them: sorted, each once, none empty.
    std::set<std::string> unique(lines.begin() + std::min<size_t>(2, lines.size()), lines.end());
    unique.erase("");
    const std::vector<std::string> host_names(unique.begin(), unique.end());
    const auto short_names = names::assign_short_names(host_names);
    fuzz::check(short_names.size() == host_names.size(), "every host name gets an answer");
    std::set<std::string> given;
    for (size_t i = 0; i < short_names.size(); ++i) {
        const std::string& name = short_names[i];
        if (name.empty()) continue;
        fuzz::check(names::is_short_name(name) && name == names::upper(name), "a short name is an upper-case 8.3 name");
        fuzz::check(given.insert(name).second, "no two host names share a short name");
        if (pattern) names::matches(*pattern, names::padded_name(name));
    }
    return 0;
}
