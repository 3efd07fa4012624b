// directory_listings.cpp: keeping host directory listings while they are valid.
#include "machine/dos/directory_listings.h"

#include <algorithm>
#include <chrono>

namespace machine {
namespace fs = std::filesystem;
namespace {

constexpr size_t kept_directories = 4;  // a path walked from the root, and the one listed
// A search reuses a listing this young: the second search of one file list.
constexpr int64_t search_reuse_ns = 2'000'000'000;
// Host file systems stamp changes with a coarse clock. A listing read within this
// long of its directory's last change might miss a change that gets the same stamp,
// so it is not kept.
constexpr int64_t stamp_margin_ns = 50'000'000;

int64_t wall_clock_ns() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

const DirectoryListings::Kept* DirectoryListings::reuse(const fs::path& directory, Use use) {
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.directory == directory; });
    if (kept == kept_.end()) return nullptr;
    const auto now_stamp = platform::directory_stamp(directory);
    const bool same = now_stamp && kept->stamp == now_stamp;
    const bool young = use == Use::lookup || wall_clock_ns() - kept->read_at_ns <= search_reuse_ns;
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
    const int64_t read_at = wall_clock_ns();
    const auto before = platform::directory_stamp(directory);
    Kept fresh{directory, before, read_at, list_host_directory(root, directory)};
    // Every change of an entry moves the modification time; a settled one cannot be
    // given again by a change after this reading.
    const bool settled = before && before->modified_ns + stamp_margin_ns < read_at;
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
