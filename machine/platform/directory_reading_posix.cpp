// directory_reading_posix.cpp: opendir/readdir, and fstatat on the open directory.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "machine/platform/directory_reading.h"

namespace machine::platform {
namespace {

// The modification and status-change times; macOS names the fields differently.
#if defined(__APPLE__)
const timespec& modified_time(const struct stat& s) { return s.st_mtimespec; }
const timespec& changed_time(const struct stat& s) { return s.st_ctimespec; }
#else
const timespec& modified_time(const struct stat& s) { return s.st_mtim; }
const timespec& changed_time(const struct stat& s) { return s.st_ctim; }
#endif

// Whole seconds are scaled and the remainder added: 2 s and 5 ns give 2000000005.
int64_t nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

}  // namespace

struct DirectoryReader::Native {
    DIR* directory = nullptr;
    // Closing the stream also closes the descriptor that facts and remove take from it with dirfd.
    ~Native() {
        if (directory) ::closedir(directory);
    }
};

DirectoryReader::DirectoryReader(std::unique_ptr<Native> native) : native_(std::move(native)) {}
// A moved-from reader holds a null native_, so only destruction may follow.
DirectoryReader::DirectoryReader(DirectoryReader&& other) noexcept = default;
DirectoryReader::~DirectoryReader() = default;

std::optional<DirectoryReader> DirectoryReader::open(const std::filesystem::path& directory) {
    auto native = std::make_unique<Native>();
    native->directory = ::opendir(directory.c_str());
    if (!native->directory) return std::nullopt;
    return DirectoryReader(std::move(native));
}

std::vector<ListedName> DirectoryReader::names() {
    std::vector<ListedName> listed;
    // The stream's position moves on and is not rewound, so a reader gives its names once. readdir
    // returns null at the end and on an error alike; a listing that breaks off yields the names so
    // far.
    while (const dirent* entry = ::readdir(native_->directory)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Some file systems leave the type unknown; such an entry counts as a possible link until
        // facts has looked at it.
        listed.push_back({std::move(name), entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN});
    }
    return listed;
}

std::optional<EntryFacts> DirectoryReader::facts(const std::string& name, bool follow) const {
    struct stat status {};
    // The name is looked up from the open descriptor, so a renamed directory is still the same
    // one, and the stream's position is left alone. With `follow`, a link that leads nowhere gives
    // nothing.
    if (::fstatat(::dirfd(native_->directory), name.c_str(), &status, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    EntryFacts facts;
    if (S_ISLNK(status.st_mode)) facts.kind = EntryKind::link;
    else if (S_ISDIR(status.st_mode)) facts.kind = EntryKind::directory;
    else if (S_ISREG(status.st_mode)) facts.kind = EntryKind::regular;
    // Only the owner's write bit counts: mode 0444 is read-only, 0644 is not.
    facts.read_only = (status.st_mode & S_IWUSR) == 0;
    // Directories are left out because their link count can include their subdirectories.
    facts.more_names = S_ISREG(status.st_mode) && status.st_nlink > 1;
    facts.size_bytes = status.st_size > 0 ? uint64_t(status.st_size) : 0;
    facts.modified_seconds = int64_t(modified_time(status).tv_sec);
    return facts;
}

bool DirectoryReader::remove(const std::string& name) const {
    return ::unlinkat(::dirfd(native_->directory), name.c_str(), 0) == 0;
}

std::optional<DirectoryStamp> directory_stamp(const std::filesystem::path& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0) return std::nullopt;
    // The values are positional and must keep the order of DirectoryStamp's fields. A negative
    // size becomes 0 instead of wrapping to a huge one.
    return DirectoryStamp{uint64_t(status.st_dev), uint64_t(status.st_ino), nanoseconds(modified_time(status)),
                          nanoseconds(changed_time(status)), uint64_t(std::max<off_t>(status.st_size, 0))};
}

}  // namespace machine::platform
