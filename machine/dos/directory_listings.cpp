// directory_listings.cpp: keeping host directory listings while they are valid.
#include "machine/dos/directory_listings.h"

#include <algorithm>
#include <chrono>

#include "machine/temporary_names.h"

namespace machine {
namespace fs = std::filesystem;
namespace {

constexpr size_t kept_directories = 4;  // a path walked from the root, and the one listed
// An unreported listing serves a search this young: the second search of one file list.
constexpr int64_t search_reuse_ns = 2'000'000'000;
// Host file systems stamp changes with a coarse clock. An unreported listing read
// within this long of its directory's last change might miss a change that gets the
// same stamp, so it is not kept.
constexpr int64_t stamp_margin_ns = 50'000'000;

int64_t wall_clock_ns() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

const HostEntry* entry_named(const std::vector<HostEntry>& listing, std::string_view short_name) {
    const auto at = std::lower_bound(listing.begin(), listing.end(), short_name,
                                     [](const HostEntry& e, std::string_view name) { return e.short_name < name; });
    if (at == listing.end() || at->short_name != short_name) return nullptr;
    return &*at;
}

}  // namespace

DirectoryListings::~DirectoryListings() {
    if (read_ahead_) read_ahead_->listing.wait();
    while (!kept_.empty()) drop(kept_.begin());
}

void DirectoryListings::read_ahead(const fs::path& root, const fs::path& directory) {
    if (read_ahead_ || std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.directory == directory; }))
        return;
    const int64_t read_at = wall_clock_ns();
    const auto stamp = platform::directory_stamp(directory);
    // Unreported, it would serve only a moment; small, it is read in no time anyway.
    if (!stamp || stamp->size_bytes < watched_directory_bytes) return;
    const std::optional<int> watch = watch_.watch(directory);
    if (!watch) return;
    read_ahead_ = ReadAhead{Kept{root, directory, stamp, read_at, {}, watch},
                            std::async(std::launch::async, [root, directory] { return list_host_directory(root, directory); })};
}

void DirectoryListings::take_in_read_ahead(bool wait) {
    if (!read_ahead_) return;
    if (!wait && read_ahead_->listing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    ReadAhead ahead = std::move(*read_ahead_);
    read_ahead_.reset();
    ahead.kept.listing = ahead.listing.get();
    const bool taken = std::any_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.directory == ahead.kept.directory; });
    if (ahead.changed || taken) {
        if (std::none_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.watch == ahead.kept.watch; }))
            watch_.unwatch(*ahead.kept.watch);
        return;
    }
    if (kept_.size() >= kept_directories) drop(kept_.end() - 1);
    kept_.push_back(std::move(ahead.kept));
    std::rotate(kept_.begin(), kept_.end() - 1, kept_.end());
}

void DirectoryListings::drop(std::vector<Kept>::iterator kept) {
    const std::optional<int> watch = kept->watch;
    kept_.erase(kept);
    // Two paths may lead to one directory, and the host gives both the same watch.
    if (watch && std::none_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.watch == watch; }))
        watch_.unwatch(*watch);
}

void DirectoryListings::forget() {
    for (size_t i = kept_.size(); i-- > 0;)
        if (!kept_[i].reported()) drop(kept_.begin() + long(i));
}

// A change of an entry's contents or attributes is looked at; entries that come,
// go or are renamed change the 8.3 names of others, so that listing goes.
void DirectoryListings::take_in_changes() {
    using Kind = platform::DirectoryWatch::Change::Kind;
    take_in_read_ahead(false);
    for (const auto& change : watch_.changes()) {
        if (change.kind == Kind::everything) {
            while (!kept_.empty()) drop(kept_.begin());
            if (read_ahead_) read_ahead_->changed = true;
            return;
        }
        if (read_ahead_ && read_ahead_->kept.watch == change.id && !temporary_names::owner(change.name))
            read_ahead_->changed = true;
        for (size_t i = kept_.size(); i-- > 0;) {
            Kept& kept = kept_[i];
            if (kept.watch != change.id) continue;
            std::vector<HostEntry>& entries = kept.listing.entries;
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [&](const HostEntry& e) { return e.host_name == change.name; });
            // Temporaries come and go unseen; an entry DOS does not show changes nothing.
            if (change.kind == Kind::entry ? entry == entries.end() : temporary_names::owner(change.name).has_value())
                continue;
            const auto now = change.kind == Kind::entry ? look_again(kept.root, kept.directory, *entry) : std::nullopt;
            if (now) *entry = *now;
            else drop(kept_.begin() + long(i));
        }
    }
}

const DirectoryListings::Kept* DirectoryListings::reuse(const fs::path& directory, Use use) {
    take_in_changes();
    const auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.directory == directory; });
    if (kept == kept_.end()) return nullptr;
    const auto now_stamp = platform::directory_stamp(directory);
    if (!now_stamp || kept->stamp != now_stamp) {
        drop(kept);
        return nullptr;
    }
    const bool young = wall_clock_ns() - kept->read_at_ns <= search_reuse_ns;
    if (use == Use::search && !kept->reported() && !young) return nullptr;
    std::rotate(kept_.begin(), kept, kept + 1);
    Kept& front = kept_.front();
    if (use == Use::search && front.reported()) {
        // A subdirectory's own time moves with what is done inside it, which the
        // host reports to the subdirectory alone.
        for (HostEntry& entry : front.listing.entries) {
            if (!entry.is_directory()) continue;
            const auto now = look_again(front.root, front.directory, entry);
            if (!now) {
                drop(kept_.begin());
                return nullptr;
            }
            entry = *now;
        }
    }
    return &front;
}

const DirectoryListings::Kept& DirectoryListings::read(const fs::path& root, const fs::path& directory) {
    for (auto kept = kept_.begin(); kept != kept_.end(); ++kept)
        if (kept->directory == directory) {
            drop(kept);
            break;
        }
    const int64_t read_at = wall_clock_ns();
    const auto before = platform::directory_stamp(directory);
    // Watched before it is read: whatever changes while it is read is reported (an
    // entry that comes or goes before also moves the stamp).
    const std::optional<int> watch =
        before && before->size_bytes >= watched_directory_bytes ? watch_.watch(directory) : std::nullopt;
    Kept fresh{root, directory, before, read_at, list_host_directory(root, directory), watch};
    // Every change of an entry moves the modification time; a settled one cannot be
    // given again by a change after this reading.
    const bool settled = before && before->modified_ns + stamp_margin_ns < read_at;
    if (!settled && !watch) {
        // Handed out, not kept: the next call reads the directory again.
        unsettled_ = std::move(fresh);
        return unsettled_;
    }
    if (kept_.size() >= kept_directories) drop(kept_.end() - 1);
    kept_.push_back(std::move(fresh));
    std::rotate(kept_.begin(), kept_.end() - 1, kept_.end());
    return kept_.front();
}

const std::vector<HostEntry>& DirectoryListings::entries(const fs::path& root, const fs::path& directory) {
    if (read_ahead_ && read_ahead_->kept.directory == directory) take_in_read_ahead(true);
    if (const Kept* kept = reuse(directory, Use::search)) return kept->listing.entries;
    return read(root, directory).listing.entries;
}

std::optional<HostEntry> DirectoryListings::find(const fs::path& root, const fs::path& directory,
                                                 std::string_view short_name) {
    if (const Kept* kept = reuse(directory, Use::lookup)) {
        const HostEntry* entry = entry_named(kept->listing.entries, short_name);
        if (!entry) return std::nullopt;
        if (kept->reported()) return *entry;
        return look_again(root, directory, *entry);  // its names are current, its facts may not be
    }
    const NameLookup lookup = look_up_short_name(root, directory, std::string(short_name));
    if (lookup.result == NameLookup::Result::found) return lookup.entry;
    if (lookup.result == NameLookup::Result::absent) return std::nullopt;
    if (read_ahead_ && read_ahead_->kept.directory == directory) {
        take_in_read_ahead(true);
        if (const Kept* kept = reuse(directory, Use::lookup)) {
            const HostEntry* entry = entry_named(kept->listing.entries, short_name);
            return entry ? std::optional<HostEntry>(*entry) : std::nullopt;
        }
    }
    const HostEntry* entry = entry_named(read(root, directory).listing.entries, short_name);
    if (!entry) return std::nullopt;
    return *entry;
}

}  // namespace machine
