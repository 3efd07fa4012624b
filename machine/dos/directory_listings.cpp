// directory_listings.cpp: keeping host directory listings while they are valid.
#include "machine/dos/directory_listings.h"

#include <sys/stat.h>

#include <algorithm>

namespace machine {
namespace fs = std::filesystem;
namespace {

constexpr size_t kept_directories = 4;  // a path walked from the root, and the one listed
// A search reuses a listing this young: the second search of one file list.
constexpr long search_reuse_ns = 2'000'000'000;
// Host file systems stamp changes with a coarse clock. A listing read within this
// long of its directory's last change might miss a change that gets the same stamp,
// so it is not kept.
constexpr long stamp_margin_ns = 50'000'000;

long long nanoseconds(const timespec& t) { return (long long)t.tv_sec * 1'000'000'000 + t.tv_nsec; }

timespec real_now() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

}  // namespace

bool DirectoryListings::Identity::operator==(const Identity& other) const {
    return device == other.device && inode == other.inode && nanoseconds(modified) == nanoseconds(other.modified) &&
           nanoseconds(changed) == nanoseconds(other.changed);
}

const DirectoryListings::Kept* DirectoryListings::reuse(const fs::path& directory, Use use) {
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.directory == directory; });
    if (kept == kept_.end()) return nullptr;
    struct stat status {};
    const bool same = ::stat(directory.c_str(), &status) == 0 &&
                      kept->identity == Identity{status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
    const bool young = use == Use::lookup || nanoseconds(real_now()) - nanoseconds(kept->read_at) <= search_reuse_ns;
    if (!same) {
        kept_.erase(kept);
        return nullptr;
    }
    if (!young) return nullptr;
    std::rotate(kept_.begin(), kept, kept + 1);
    return &kept_.front();
}

const DirectoryListings::Kept& DirectoryListings::read(const fs::path& root, const fs::path& directory) {
    std::erase_if(kept_, [&](const Kept& k) { return k.directory == directory; });
    struct stat before {};
    const timespec read_at = real_now();
    const bool known = ::stat(directory.c_str(), &before) == 0;
    Kept fresh{directory, {before.st_dev, before.st_ino, before.st_mtim, before.st_ctim}, read_at,
               list_host_directory(root, directory)};
    // Every change of an entry moves the modification time; a settled one cannot be
    // given again by a change after this reading.
    const bool settled = known && nanoseconds(before.st_mtim) + stamp_margin_ns < nanoseconds(read_at);
    if (!settled) {
        // Handed out, not kept: the next call reads the directory again.
        unsettled_ = std::move(fresh);
        return unsettled_;
    }
    if (kept_.size() >= kept_directories) kept_.pop_back();
    kept_.push_back(std::move(fresh));
    std::rotate(kept_.begin(), kept_.end() - 1, kept_.end());
    return kept_.front();
}

const std::vector<HostEntry>& DirectoryListings::entries(const fs::path& root, const fs::path& directory) {
    if (const Kept* kept = reuse(directory, Use::search)) return kept->entries;
    return read(root, directory).entries;
}

std::optional<HostEntry> DirectoryListings::find(const fs::path& root, const fs::path& directory,
                                                 std::string_view short_name) {
    const Kept* kept = reuse(directory, Use::lookup);
    const std::vector<HostEntry>& listing = kept ? kept->entries : read(root, directory).entries;
    const auto at = std::lower_bound(listing.begin(), listing.end(), short_name,
                                     [](const HostEntry& e, std::string_view name) { return e.short_name < name; });
    if (at == listing.end() || at->short_name != short_name) return std::nullopt;
    if (!kept) return *at;  // just read: current already
    return look_again(root, directory, *at);
}

}  // namespace machine
