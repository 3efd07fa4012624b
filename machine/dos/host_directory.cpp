// host_directory.cpp: reading host directories into DOS entries.
#include "machine/dos/host_directory.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "machine/dos/drive_bounds.h"
#include "machine/dos/short_names.h"
#include "machine/platform/directory_reading.h"
#include "machine/temporary_files.h"
#include "machine/temporary_names.h"
#include "pc/dos.h"

namespace machine {
namespace fs = std::filesystem;
namespace {

struct DosStamp {
    uint16_t time = 0;
    uint16_t date = 0;
};

// DOS dates run from 1980 to 2107; stamps outside are clamped to the ends.
DosStamp dos_stamp(std::chrono::sys_seconds when) {
    using namespace std::chrono;
    const sys_days first_day = sys_days{year{1980} / January / 1};
    const sys_days last_day = sys_days{year{2107} / December / 31};
    // Midnight on 1 January 1980: year 0, month 1 and day 1 pack to 0021h.
    if (when < first_day) return {0, uint16_t(1 << 5 | 1)};
    // The limit is the midnight after the last day, so times during 31 December 2107 are still
    // converted normally. Seconds are stored halved, so 29 means 58.
    if (when >= last_day + days{1}) return {uint16_t(23 << 11 | 59 << 5 | 29), uint16_t(127 << 9 | 12 << 5 | 31)};
    const sys_days day = floor<days>(when);
    const year_month_day date{day};
    const hh_mm_ss clock{when - day};
    // Halving loses the odd second: 13:45:31 packs as 13 << 11 | 45 << 5 | 15, which is 6DAFh and
    // reads back as 13:45:30.
    return {uint16_t(clock.hours().count() << 11 | clock.minutes().count() << 5 | clock.seconds().count() / 2),
            uint16_t((int(date.year()) - 1980) << 9 | unsigned(date.month()) << 5 | unsigned(date.day()))};
}

struct Candidate {
    std::string host_name;
    uint8_t attributes = 0;
    uint32_t size_bytes = 0;
    DosStamp stamp;
    bool followed_or_shared = false;  // a link, or a file with other names
};

// Large directories are looked at by a few threads at once.
constexpr size_t entries_per_worker = 2048;
constexpr size_t max_workers = 4;

// What DOS may know of the entry `name` of the open host `directory`, or nothing
// when it must stay hidden. `maybe_link` is false only when the directory listing
// already said the entry is no symbolic link.
std::optional<Candidate> examine(const fs::path& root, const fs::path& directory,
                                 const platform::DirectoryReader& reader, const std::string& name, bool maybe_link) {
    // The program's own files on their way into place are nobody's to see.
    if (temporary_names::owner(name)) return std::nullopt;
    auto facts = reader.facts(name, !maybe_link);
    if (!facts) return std::nullopt;
    const bool link = facts->kind == platform::EntryKind::link;
    if (link) {
        if (!leads_inside(root, directory / name)) return std::nullopt;
        facts = reader.facts(name, true);
        if (!facts) return std::nullopt;
    }
    Candidate candidate;
    candidate.host_name = name;
    candidate.followed_or_shared = link || facts->more_names;
    if (facts->kind == platform::EntryKind::directory) {
        candidate.attributes = pc::dos::attribute::directory;
    } else if (facts->kind == platform::EntryKind::regular) {
        candidate.attributes = pc::dos::attribute::archive;
        if (facts->read_only) candidate.attributes |= pc::dos::attribute::read_only;
        candidate.size_bytes = uint32_t(std::min<uint64_t>(facts->size_bytes, UINT32_MAX));
    } else {
        return std::nullopt;  // devices, pipes, sockets
    }
    if (name.front() == '.') candidate.attributes |= pc::dos::attribute::hidden;
    candidate.stamp = dos_stamp(std::chrono::sys_seconds{std::chrono::seconds{facts->modified_seconds}});
    return candidate;
}

}  // namespace

bool HostEntry::is_directory() const { return (attributes & pc::dos::attribute::directory) != 0; }

HostListing list_host_directory(const fs::path& root, const fs::path& directory) {
    auto reader = platform::DirectoryReader::open(directory);
    if (!reader) return {};
    const std::vector<platform::ListedName> named = reader->names();
    HostListing listing;
    for (const platform::ListedName& entry : named)
        if (is_stale_temporary(entry.name)) reader->remove(entry.name);
    // The stats are the cost of a large directory: they go out side by side.
    std::vector<std::optional<Candidate>> examined(named.size());
    const size_t workers = named.size() < entries_per_worker
                               ? 1
                               : std::min<size_t>({max_workers, named.size() / entries_per_worker,
                                                   std::max(1u, std::thread::hardware_concurrency())});
    const auto examine_share = [&](size_t worker) {
        const size_t end = named.size() * (worker + 1) / workers;
        for (size_t i = named.size() * worker / workers; i < end; ++i)
            examined[i] = examine(root, directory, *reader, named[i].name, named[i].maybe_link);
    };
    {
        // Joined however the share of this thread ends (std::jthread is missing from
        // some standard libraries, the browser build's among them).
        std::vector<std::thread> helpers;
        struct JoinAll {
            std::vector<std::thread>& threads;
            ~JoinAll() {
                for (std::thread& thread : threads) thread.join();
            }
        } join_all{helpers};
        for (size_t worker = 1; worker < workers; ++worker) helpers.emplace_back(examine_share, worker);
        examine_share(0);
    }
    std::vector<Candidate> candidates;
    candidates.reserve(named.size());
    for (size_t i = 0; i < examined.size(); ++i) {
        // A link that leads out is hidden, but where it leads may change unseen too.
        const bool link_or_shared = examined[i] ? examined[i]->followed_or_shared : named[i].maybe_link;
        listing.has_links = listing.has_links || link_or_shared;
        if (examined[i]) candidates.push_back(std::move(*examined[i]));
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.host_name < b.host_name; });

    std::vector<std::string> host_names;
    host_names.reserve(candidates.size());
    for (const Candidate& candidate : candidates) host_names.push_back(candidate.host_name);
    const std::vector<std::string> short_names = dos_names::assign_short_names(host_names);

    std::vector<HostEntry>& entries = listing.entries;
    entries.reserve(candidates.size());
    for (size_t i = 0; i < candidates.size(); ++i) {
        if (short_names[i].empty()) continue;
        Candidate& c = candidates[i];
        entries.push_back({std::move(c.host_name), short_names[i], c.attributes, c.size_bytes, c.stamp.time, c.stamp.date});
    }
    std::sort(entries.begin(), entries.end(),
              [](const HostEntry& a, const HostEntry& b) { return a.short_name < b.short_name; });
    return listing;
}

NameLookup look_up_short_name(const fs::path& root, const fs::path& directory, const std::string& short_name) {
    using Result = NameLookup::Result;
    if (!dos_names::is_short_name(short_name) || dos_names::upper(short_name) != short_name) return {};
    auto reader = platform::DirectoryReader::open(directory);
    if (!reader) return {Result::absent, {}};
    const auto as_entry = [&](const Candidate& c) {
        return NameLookup{Result::found, {c.host_name, short_name, c.attributes, c.size_bytes, c.stamp.time, c.stamp.date}};
    };
    if (const auto candidate = examine(root, directory, *reader, short_name, true)) return as_entry(*candidate);
    if (short_name.find('~') != std::string::npos) return {};
    // Another spelling of the name: the first visible one in sorted order has it.
    std::vector<std::string> spellings;
    for (platform::ListedName& listed : reader->names())
        if (listed.name != short_name && dos_names::is_short_name(listed.name) && dos_names::upper(listed.name) == short_name)
            spellings.push_back(std::move(listed.name));
    std::sort(spellings.begin(), spellings.end());
    for (const std::string& spelling : spellings)
        if (const auto candidate = examine(root, directory, *reader, spelling, true)) return as_entry(*candidate);
    return {Result::absent, {}};
}

std::optional<HostEntry> look_again(const fs::path& root, const fs::path& directory, const HostEntry& entry) {
    const auto reader = platform::DirectoryReader::open(directory);
    if (!reader) return std::nullopt;
    // Passing true has the entry checked for being a link again, as it may have been replaced by
    // one since the listing.
    const auto candidate = examine(root, directory, *reader, entry.host_name, true);
    if (!candidate) return std::nullopt;
    return HostEntry{entry.host_name, entry.short_name, candidate->attributes, candidate->size_bytes,
                     candidate->stamp.time, candidate->stamp.date};
}

// symlink_status() does not follow links, so a dangling link counts as taken too.
bool host_name_taken(const fs::path& path) {
    std::error_code error;
    // An entry that cannot even be looked at counts as taken.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

}  // namespace machine
