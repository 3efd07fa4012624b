// directory_reading.h: what DOS reads of host directories: the names in one, the
// facts of one entry (a link as a link, or what it leads to), and a stamp that
// changes whenever an entry is added, removed or renamed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace machine::platform {

struct ListedName {
    std::string name;
    bool maybe_link = true;  // false only when the listing itself said it is none
};

enum class EntryKind : uint8_t { directory, regular, link, other };

struct EntryFacts {
    EntryKind kind = EntryKind::other;
    bool read_only = false;
    bool more_names = false;  // a file with other names (hard links) that may change it
    uint64_t size_bytes = 0;
    int64_t modified_seconds = 0;  // since 1970-01-01 UTC
};

// An open host directory; closed when it goes.
class DirectoryReader {
public:
    static std::optional<DirectoryReader> open(const std::filesystem::path& directory);
    ~DirectoryReader();
    DirectoryReader(DirectoryReader&& other) noexcept;
    DirectoryReader& operator=(DirectoryReader&&) = delete;
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Every entry but "." and "..", in the host's order.
    std::vector<ListedName> names();
    // The entry `name`: with `follow`, what a link leads to (never a link itself).
    // Safe to call from several threads at once.
    std::optional<EntryFacts> facts(const std::string& name, bool follow) const;
    // Takes away the file or link `name` (for the program's own stale temporaries).
    bool remove(const std::string& name) const;

private:
    struct Native;
    explicit DirectoryReader(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

// Identifies a directory and the last change of its entries.
struct DirectoryStamp {
    uint64_t volume = 0;
    uint64_t file = 0;
    int64_t modified_ns = 0;  // since 1970-01-01 UTC, on the host's wall clock
    int64_t changed_ns = 0;
    uint64_t size_bytes = 0;  // of the directory itself: grows with its entries (0 where unknown)
    friend bool operator==(const DirectoryStamp&, const DirectoryStamp&) = default;
};
std::optional<DirectoryStamp> directory_stamp(const std::filesystem::path& directory);

}  // namespace machine::platform
