// directory_reading_windows.cpp: FindFirstFileW for the names, the attributes of
// an entry itself (a reparse point counts as a link) or of what it leads to through
// a handle, and the directory's identity and times from its handle.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <system_error>

#include "machine/platform/directory_reading.h"

namespace machine::platform {
namespace {

// FILETIME counts 100 ns from 1601-01-01; this many of them lie before 1970.
constexpr int64_t ticks_before_1970 = 116444736000000000;
constexpr int64_t ticks_per_second = 10'000'000;

// Joins two 32-bit halves, for sizes and file indexes as well as times: high 1 and low 2 give
// 4294967298. The high half is widened first because a 32-bit value cannot be shifted by 32.
int64_t ticks(DWORD high, DWORD low) { return int64_t((uint64_t(high) << 32) | low); }
// The division drops the fraction towards zero, so half a second before 1970 gives 0, not -1.
int64_t unix_seconds(const FILETIME& t) {
    return (ticks(t.dwHighDateTime, t.dwLowDateTime) - ticks_before_1970) / ticks_per_second;
}
// One second after 1970 is 10000000 ticks, which times 100 gives 1000000000 ns.
int64_t unix_nanoseconds(const LARGE_INTEGER& t) { return (t.QuadPart - ticks_before_1970) * 100; }

// Owns one handle and closes it once. It can be neither copied nor moved, so open_followed has to
// build its result directly in the return statement.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null, so that is the value
        // tested here and in valid.
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// What a path leads to, reparse points followed; FILE_FLAG_BACKUP_SEMANTICS lets a
// directory open too. Only attributes are asked for, so nothing is locked.
Handle open_followed(const std::filesystem::path& path) {
    return Handle(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

EntryFacts facts_of(DWORD attributes, DWORD size_high, DWORD size_low, const FILETIME& written) {
    EntryFacts facts;
    // The reparse bit is tested first because a link to a directory carries the directory bit too
    // and would otherwise pass for a plain directory.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) facts.kind = EntryKind::link;
    else if (attributes & FILE_ATTRIBUTE_DIRECTORY) facts.kind = EntryKind::directory;
    else if (attributes & FILE_ATTRIBUTE_DEVICE) facts.kind = EntryKind::other;
    else facts.kind = EntryKind::regular;
    facts.read_only = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.size_bytes = uint64_t(ticks(size_high, size_low));
    facts.modified_seconds = unix_seconds(written);
    return facts;
}

}  // namespace

// Only the path is kept, no handle, so facts, names and remove each look it up anew.
struct DirectoryReader::Native {
    std::filesystem::path directory;
};

DirectoryReader::DirectoryReader(std::unique_ptr<Native> native) : native_(std::move(native)) {}
DirectoryReader::DirectoryReader(DirectoryReader&& other) noexcept = default;
DirectoryReader::~DirectoryReader() = default;

std::optional<DirectoryReader> DirectoryReader::open(const std::filesystem::path& directory) {
    const DWORD attributes = GetFileAttributesW(directory.c_str());
    // The failure value has all bits set, the directory bit among them, so it must be ruled out
    // before that bit is tested.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return std::nullopt;
    return DirectoryReader(std::make_unique<Native>(Native{directory}));
}

std::vector<ListedName> DirectoryReader::names() {
    std::vector<ListedName> listed;
    WIN32_FIND_DATAW found{};
    // The basic level leaves out the short alternate names, which are not used here, and the large
    // fetch asks for more entries per query.
    const HANDLE search = FindFirstFileExW((native_->directory / L"*").c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // A search that cannot start gives an empty list, just as a directory without entries does.
    if (search == INVALID_HANDLE_VALUE) return listed;
    do {
        const std::wstring wide = found.cFileName;
        // In a do-while loop, continue still evaluates the condition, so the search moves on to
        // the next entry.
        if (wide == L"." || wide == L"..") continue;
        // Names the narrow encoding cannot carry cannot be named by DOS either.
        std::string name;
        try {
            name = std::filesystem::path(wide).string();
        } catch (const std::system_error&) {
            continue;
        }
        // The listing carries the attributes of each entry, so no name is left in doubt about
        // being a link.
        listed.push_back({std::move(name), (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0});
    } while (FindNextFileW(search, &found));
    // A search handle must be closed with FindClose, not CloseHandle, which is why Handle does not
    // hold it.
    FindClose(search);
    return listed;
}

std::optional<EntryFacts> DirectoryReader::facts(const std::string& name, bool follow) const {
    const std::filesystem::path path = native_->directory / name;
    if (!follow) {
        // The entry itself: GetFileAttributesExW does not follow a reparse point.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
        return facts_of(data.dwFileAttributes, data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime);
    }
    // The open fails when a link leads nowhere, and the entry then has no facts.
    const Handle handle = open_followed(path);
    if (!handle.valid()) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) return std::nullopt;
    // With the reparse bit cleared, facts_of cannot answer link, even for a target that still
    // carries the bit; the remaining attributes decide.
    EntryFacts facts = facts_of(info.dwFileAttributes & ~DWORD(FILE_ATTRIBUTE_REPARSE_POINT), info.nFileSizeHigh,
                                info.nFileSizeLow, info.ftLastWriteTime);
    // Attributes alone would let a pipe or a character device pass for a regular file; the
    // handle's type tells them apart.
    if (facts.kind == EntryKind::regular && GetFileType(handle.get()) != FILE_TYPE_DISK) facts.kind = EntryKind::other;
    return facts;
}

bool DirectoryReader::remove(const std::string& name) const {
    // DeleteFileW refuses directories and takes away a symbolic link itself, not its target.
    return DeleteFileW((native_->directory / name).c_str()) != 0;
}

std::optional<DirectoryStamp> directory_stamp(const std::filesystem::path& directory) {
    const Handle handle = open_followed(directory);
    if (!handle.valid()) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    // Both queries are needed: the first gives the volume and file index, the second the change
    // time, which the first lacks. If either fails there is no stamp.
    if (!GetFileInformationByHandle(handle.get(), &info) ||
        !GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &times, sizeof(times)))
        return std::nullopt;
    // size_bytes is not given and stays 0, its value for unknown.
    return DirectoryStamp{info.dwVolumeSerialNumber, uint64_t(ticks(info.nFileIndexHigh, info.nFileIndexLow)),
                          unix_nanoseconds(times.LastWriteTime), unix_nanoseconds(times.ChangeTime)};
}

}  // namespace machine::platform
