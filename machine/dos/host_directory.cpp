// host_directory.cpp: reading host directories into DOS entries.
#include "machine/dos/host_directory.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "machine/dos/short_names.h"
#include "pc/dos.h"

namespace machine {
namespace fs = std::filesystem;
namespace {

bool lies_inside(const fs::path& root, const fs::path& target) {
    auto [root_end, target_at] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return root_end == root.end();
}

struct DosStamp {
    uint16_t time = 0;
    uint16_t date = 0;
};

// DOS dates run from 1980 to 2107; stamps outside are clamped to the ends.
DosStamp dos_stamp(fs::file_time_type written) {
    using namespace std::chrono;
    const auto when = floor<seconds>(file_clock::to_sys(written));
    const sys_days first_day = sys_days{year{1980} / January / 1};
    const sys_days last_day = sys_days{year{2107} / December / 31};
    if (when < first_day) return {0, uint16_t(1 << 5 | 1)};
    if (when >= last_day + days{1}) return {uint16_t(23 << 11 | 59 << 5 | 29), uint16_t(127 << 9 | 12 << 5 | 31)};
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss clock{when - day};
    return {uint16_t(clock.hours().count() << 11 | clock.minutes().count() << 5 | clock.seconds().count() / 2),
            uint16_t((int(date.year()) - 1980) << 9 | unsigned(date.month()) << 5 | unsigned(date.day()))};
}

struct Candidate {
    std::string host_name;
    bool directory = false;
    uint8_t attributes = 0;
    uint32_t size_bytes = 0;
    DosStamp stamp;
};

// What DOS may know of one host entry, or nothing when it must stay hidden.
std::optional<Candidate> examine(const fs::path& root, const fs::directory_entry& entry) {
    std::error_code error;
    const fs::path path = entry.path();
    if (entry.is_symlink(error)) {
        const fs::path target = fs::canonical(path, error);
        if (error || !lies_inside(root, target)) return std::nullopt;
    }
    const fs::file_status status = fs::status(path, error);
    if (error) return std::nullopt;
    Candidate candidate;
    candidate.host_name = path.filename().string();
    const bool hidden = candidate.host_name.front() == '.';
    if (fs::is_directory(status)) {
        candidate.directory = true;
        candidate.attributes = pc::dos::attribute::directory;
    } else if (fs::is_regular_file(status)) {
        candidate.attributes = pc::dos::attribute::archive;
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
            candidate.attributes |= pc::dos::attribute::read_only;
        const uintmax_t size = fs::file_size(path, error);
        candidate.size_bytes = error ? 0 : uint32_t(std::min<uintmax_t>(size, UINT32_MAX));
    } else {
        return std::nullopt;  // devices, pipes, sockets
    }
    if (hidden) candidate.attributes |= pc::dos::attribute::hidden;
    const auto written = fs::last_write_time(path, error);
    if (!error) candidate.stamp = dos_stamp(written);
    return candidate;
}

}  // namespace

bool HostEntry::is_directory() const { return (attributes & pc::dos::attribute::directory) != 0; }

std::vector<HostEntry> list_host_directory(const fs::path& root, const fs::path& directory) {
    std::vector<Candidate> candidates;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (auto candidate = examine(root, *it)) candidates.push_back(std::move(*candidate));
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.host_name < b.host_name; });

    std::vector<std::string> host_names;
    host_names.reserve(candidates.size());
    for (const Candidate& candidate : candidates) host_names.push_back(candidate.host_name);
    const std::vector<std::string> short_names = dos_names::assign_short_names(host_names);

    std::vector<HostEntry> entries;
    entries.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (short_names[i].empty()) continue;
        const Candidate& c = candidates[i];
        entries.push_back({c.host_name, short_names[i], c.attributes, c.size_bytes, c.stamp.time, c.stamp.date});
    }
    std::sort(entries.begin(), entries.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.short_name < b.short_name; });
    return entries;
}

std::optional<HostEntry> find_host_entry(const fs::path& root, const fs::path& directory, std::string_view short_name) {
    for (HostEntry& entry : list_host_directory(root, directory))
        if (entry.short_name == short_name) return std::move(entry);
    return std::nullopt;
}

bool host_name_taken(const fs::path& path) {
    std::error_code error;
    // An entry that cannot even be looked at counts as taken.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace machine
