// directory_listings.h: the host directories DOS read last, kept while the host
// says they are unchanged, so that a search and the opening of a file found by it
// do not read a large directory again and again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/dos/host_directory.h"
#include "machine/platform/directory_reading.h"

namespace machine {

class DirectoryListings {
public:
    // The entries of `directory` (inside the drive root `root`), in 8.3 order. A
    // kept listing serves when the directory itself is unchanged (one stat) and was
    // read at most a moment ago, so sizes and time stamps of a search stay current.
    const std::vector<HostEntry>& entries(const std::filesystem::path& root, const std::filesystem::path& directory);

    // The entry of 8.3 name `short_name` (upper case), looked at again on the host;
    // the names come from a kept listing as long as the directory is unchanged.
    std::optional<HostEntry> find(const std::filesystem::path& root, const std::filesystem::path& directory,
                                  std::string_view short_name);

    // The machine changed something on a drive: nothing kept may be trusted.
    void forget() { kept_.clear(); }

private:
    struct Kept {
        std::filesystem::path directory;
        // What changes whenever an entry of the directory is added, removed or renamed.
        std::optional<platform::DirectoryStamp> stamp;
        int64_t read_at_ns = 0;  // on the host's wall clock, as the stamp's times
        std::vector<HostEntry> entries;
    };
    enum class Use { search, lookup };

    const Kept* reuse(const std::filesystem::path& directory, Use use);
    const Kept& read(const std::filesystem::path& root, const std::filesystem::path& directory);

    std::vector<Kept> kept_;  // the most recently read first
    Kept unsettled_;          // read too close to a change of its directory: not kept
};

}  // namespace machine
