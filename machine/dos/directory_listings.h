// directory_listings.h: the host directories DOS read last, kept while they are
// known to be unchanged, so that a search and the opening of a file found by it do
// not read a large directory again and again; and lookups of one name that need
// no listing at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/dos/host_directory.h"
#include "machine/platform/directory_reading.h"
#include "machine/platform/directory_watch.h"

namespace machine {

class DirectoryListings {
public:
    // Directories this large (the host's size of the directory itself, about a
    // thousand entries) are watched: smaller ones are read again in no time, and a
    // watch costs the host something to make and more to give back.
    static constexpr uint64_t watched_directory_bytes = 16384;

    DirectoryListings() = default;
    ~DirectoryListings();
    DirectoryListings(const DirectoryListings&) = delete;
    DirectoryListings& operator=(const DirectoryListings&) = delete;

    // The entries of `directory` (inside the drive root `root`), in 8.3 order. A
    // kept listing serves while the directory itself is unchanged (one stat) and,
    // where the host reports changes of its entries, for as long as it reports none
    // (the changed entries are looked at again); elsewhere only a moment after it
    // was read, so sizes and time stamps of a search stay current.
    const std::vector<HostEntry>& entries(const std::filesystem::path& root, const std::filesystem::path& directory);

    // The entry of 8.3 name `short_name` (upper case), as it is on the host now.
    std::optional<HostEntry> find(const std::filesystem::path& root, const std::filesystem::path& directory,
                                  std::string_view short_name);

    // The machine changed something on a drive: what no host report covers may not
    // be trusted.
    void forget();

    // Starts reading `directory` on a thread of its own, where the host will report
    // its changes, so that a search of it later finds the listing ready (the
    // program is waiting for the player meanwhile).
    void read_ahead(const std::filesystem::path& root, const std::filesystem::path& directory);

private:
    struct Kept {
        std::filesystem::path root;
        std::filesystem::path directory;
        // What changes whenever an entry of the directory is added, removed or renamed.
        std::optional<platform::DirectoryStamp> stamp;
        int64_t read_at_ns = 0;  // on the host's wall clock, as the stamp's times
        HostListing listing;
        std::optional<int> watch;  // the host reports every change of the entries
        // Current without looking at it again: watched, and no entry a link.
        bool reported() const { return watch && !listing.has_links; }
    };
    enum class Use { search, lookup };

    const Kept* reuse(const std::filesystem::path& directory, Use use);
    const Kept& read(const std::filesystem::path& root, const std::filesystem::path& directory);
    void take_in_changes();
    void drop(std::vector<Kept>::iterator kept);
    // Keeps the listing read ahead: at once when `wait`, else if it is ready.
    void take_in_read_ahead(bool wait);

    struct ReadAhead {
        Kept kept;  // all but its listing
        std::future<HostListing> listing;
        bool changed = false;  // the host reported a change before it was kept
    };

    platform::DirectoryWatch watch_;
    std::vector<Kept> kept_;  // the most recently read first
    Kept unsettled_;          // read too close to a change of its directory: not kept
    std::optional<ReadAhead> read_ahead_;
};

}  // namespace machine
