// short_names.cpp: 8.3 name rules and alias assignment for host directory entries.
#include "machine/dos/short_names.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace machine::dos_names {
namespace {

constexpr std::string_view special_name_bytes = "!#$%&'()-@^_`{}~";
constexpr size_t base_bytes = 8;
constexpr size_t extension_bytes = 3;
constexpr size_t alias_prefix_bytes = 6;
constexpr unsigned max_alias_number = 999999;

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The alias characters a piece of a host name contributes: name bytes upper-cased,
// spaces and dots dropped, one '_' for each other character (a whole UTF-8
// sequence counts as one).
std::string alias_part(std::string_view text) {
    std::string part;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '.') continue;
        if (byte >= 0x80 && byte < 0xC0) continue;  // UTF-8 continuation byte
        part += is_name_byte(c) ? upper(std::string_view(&c, 1))[0] : '_';
    }
    return part;
}

struct AliasStem {
    std::string base;
    std::string extension;
};

AliasStem alias_stem(std::string_view host_name) {
    while (!host_name.empty() && host_name.front() == '.') host_name.remove_prefix(1);
    std::string_view base = host_name;
    std::string_view extension;
    if (const size_t dot = host_name.rfind('.'); dot != std::string_view::npos) {
        base = host_name.substr(0, dot);
        extension = host_name.substr(dot + 1);
    }
    AliasStem stem{alias_part(base), alias_part(extension)};
    if (stem.base.empty()) stem.base = "_";
    if (stem.base.size() > alias_prefix_bytes) stem.base.resize(alias_prefix_bytes);
    if (stem.extension.size() > extension_bytes) stem.extension.resize(extension_bytes);
    return stem;
}

std::string make_alias(const AliasStem& stem, unsigned number) {
    const std::string tail = "~" + std::to_string(number);
    std::string alias = stem.base.substr(0, base_bytes - tail.size()) + tail;
    if (!stem.extension.empty()) alias += "." + stem.extension;
    return alias;
}

}  // namespace

bool is_name_byte(char c) {
    if (is_ascii_letter(c) || (c >= '0' && c <= '9')) return true;
    return special_name_bytes.find(c) != std::string_view::npos;
}

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return result;
}

bool is_short_name(std::string_view name) {
    const size_t dot = name.find('.');
    const std::string_view base = name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base.empty() || base.size() > base_bytes || extension.size() > extension_bytes) return false;
    if (dot != std::string_view::npos && extension.empty()) return false;
    for (char c : base)
        if (!is_name_byte(c)) return false;
    for (char c : extension)
        if (!is_name_byte(c)) return false;
    return true;
}

std::vector<std::string> assign_short_names(const std::vector<std::string>& sorted_host_names) {
    std::vector<std::string> names(sorted_host_names.size());
    std::unordered_set<std::string> taken;
    // Names that already fit come first, so that no alias can take one of them.
    for (size_t i = 0; i < sorted_host_names.size(); ++i) {
        if (!is_short_name(sorted_host_names[i])) continue;
        std::string name = upper(sorted_host_names[i]);
        if (taken.insert(name).second) names[i] = std::move(name);
    }
    // Each stem goes on from its last number: the numbers below it are taken for
    // good, so this gives the smallest free number without trying them all again.
    std::unordered_map<std::string, unsigned> next_number;
    for (size_t i = 0; i < sorted_host_names.size(); ++i) {
        if (!names[i].empty()) continue;
        const AliasStem stem = alias_stem(sorted_host_names[i]);
        unsigned& number = next_number.try_emplace(stem.base + "." + stem.extension, 1).first->second;
        for (; number <= max_alias_number; ++number) {
            std::string alias = make_alias(stem, number);
            if (taken.insert(alias).second) {
                names[i] = std::move(alias);
                break;
            }
        }
    }
    return names;
}

}  // namespace machine::dos_names
