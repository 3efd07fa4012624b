// host_directory.h: one host directory as DOS sees it: its entries with their 8.3
// names, attribute bytes, sizes and DOS time stamps. Entries that cannot be shown
// safely (symbolic links leading out of the drive, devices, pipes) and temporary
// files on their way into place (temporary_names.h) are absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace machine {

struct HostEntry {
    std::string host_name;   // the name on the host
    std::string short_name;  // the 8.3 name DOS shows
    uint8_t attributes = 0;  // 10h directory, 20h archive, 01h read-only, 02h hidden
    uint32_t size_bytes = 0;
    uint16_t dos_time = 0;   // hours << 11 | minutes << 5 | seconds / 2 (UTC)
    uint16_t dos_date = 0;   // (year - 1980) << 9 | month << 5 | day
    bool is_directory() const;
};

// The entries of `directory`, which lies inside the canonical drive root `root`,
// in sorted order of their 8.3 names. Empty when it cannot be read. The directory
// is read once, and each entry is looked at with one stat (links that lead out of
// the drive cost a few more). Temporaries that killed runs left are taken away.
struct HostListing {
    std::vector<HostEntry> entries;
    // What some entries show depends on where a link leads, or on a file's other names.
    bool has_links = false;
};
HostListing list_host_directory(const std::filesystem::path& root, const std::filesystem::path& directory);

// The entry of 8.3 name `short_name` (upper case) without listing the directory
// when that can be told: a host name that already fits is its own 8.3 name, and
// the upper-case one sorts first of its spellings, so one stat finds it; an absent
// name costs the directory's names, but no stat of every entry. Only an alias
// (NAME~N) the host does not have as such needs the whole listing.
struct NameLookup {
    enum class Result : uint8_t { found, absent, needs_listing };
    Result result = Result::needs_listing;
    HostEntry entry;
};
NameLookup look_up_short_name(const std::filesystem::path& root, const std::filesystem::path& directory,
                              const std::string& short_name);

// `entry` (of a listing of `directory`) as it is on the host now: its attributes,
// size and time stamp looked at again; nothing when it is gone or must stay hidden.
std::optional<HostEntry> look_again(const std::filesystem::path& root, const std::filesystem::path& directory,
                                    const HostEntry& entry);

// True when a host entry of exactly this name exists, whether or not DOS may see it
// (creating a file of that name would then follow or clobber it).
bool host_name_taken(const std::filesystem::path& path);

}  // namespace machine
