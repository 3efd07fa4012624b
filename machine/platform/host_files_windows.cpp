// host_files_windows.cpp: host files and directories on Windows. A directory holds
// a handle on itself and on every directory above it up to the drive's root, each
// opened without following reparse points and without FILE_SHARE_DELETE, so that
// nothing on the way can be renamed, removed or swapped for a link while DOS works
// below it; files are opened as themselves (FILE_FLAG_OPEN_REPARSE_POINT) and
// looked at through their handles before they are used.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <vector>

#include "machine/platform/host_files.h"

namespace machine::platform {
namespace {

constexpr DWORD share_but_delete = FILE_SHARE_READ | FILE_SHARE_WRITE;

HANDLE handle_of(intptr_t native) { return reinterpret_cast<HANDLE>(native); }

// What a HostDirectory's native value points to.
struct OpenChain {
    std::filesystem::path path;
    std::vector<HANDLE> held;  // the root first, this directory last
    ~OpenChain() {
        for (HANDLE h : held) CloseHandle(h);
    }
};
OpenChain* chain_of(intptr_t native) { return reinterpret_cast<OpenChain*>(native); }

// Names the system gives to devices in every directory (CON, NUL.TXT, COM1, ...).
bool device_name(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    for (char& c : stem) c = char(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::array<const char*, 4> fixed = {"CON", "PRN", "AUX", "NUL"};
    if (std::find_if(fixed.begin(), fixed.end(), [&](const char* d) { return stem == d; }) != fixed.end()) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0' && stem[3] <= '9';
}

// A single path component: no separator, no stream or drive, nothing that walks up
// or stays, no device, and no trailing dot or blank (the system drops those, so the
// name would stand for another).
bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
           name.find('\0') == std::string::npos && name.back() != '.' && name.back() != ' ' && !device_name(name);
}

// Opens `path` itself, never what a reparse point leads to.
HANDLE open_itself(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    return CreateFileW(path.c_str(), access, share, nullptr, disposition, flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// The DOS layer reads the host's reason for a failure from errno, where the POSIX
// calls leave it: the system's last error is put there in those terms.
constexpr struct {
    DWORD windows;
    int posix;
} error_meanings[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},   {ERROR_PATH_NOT_FOUND, ENOENT},    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},     {ERROR_SHARING_VIOLATION, EBUSY},  {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_HANDLE_DISK_FULL, ENOSPC}, {ERROR_DISK_FULL, ENOSPC},         {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},   {ERROR_INVALID_NAME, EINVAL},      {ERROR_DIRECTORY, ENOTDIR},
    {ERROR_NOT_READY, EIO},           {ERROR_CANT_RESOLVE_FILENAME, ELOOP},
};
void note_failure() {
    const DWORD error = GetLastError();
    errno = EIO;
    for (const auto& meaning : error_meanings)
        if (meaning.windows == error) errno = meaning.posix;
}
template <typename T>
T failed(T result) {
    note_failure();
    return result;
}

bool information(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) { return GetFileInformationByHandle(h, &info) != 0; }

bool is_plain_directory(HANDLE h) {
    BY_HANDLE_FILE_INFORMATION info{};
    return information(h, info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

size_t HostFile::read(std::span<uint8_t> buffer) {
    if (!is_open()) return 0;
    size_t got = 0;
    while (got < buffer.size()) {
        DWORD n = 0;
        const DWORD ask = DWORD(std::min<size_t>(buffer.size() - got, 1u << 30));
        if (!ReadFile(handle_of(native_), buffer.data() + got, ask, &n, nullptr) || n == 0) break;
        got += n;
    }
    return got;
}

size_t HostFile::write(std::span<const uint8_t> data) {
    if (!is_open()) return 0;
    size_t put = 0;
    while (put < data.size()) {
        DWORD n = 0;
        const DWORD give = DWORD(std::min<size_t>(data.size() - put, 1u << 30));
        if (!WriteFile(handle_of(native_), data.data() + put, give, &n, nullptr)) {
            note_failure();  // a full disk, an I/O error
            break;
        }
        if (n == 0) break;
        put += n;
    }
    return put;
}

bool HostFile::skip(uint32_t bytes) {
    LARGE_INTEGER distance{};
    distance.QuadPart = bytes;
    return is_open() && SetFilePointerEx(handle_of(native_), distance, nullptr, FILE_CURRENT);
}

std::optional<uint64_t> HostFile::length() {
    LARGE_INTEGER size{};
    if (!is_open()) return std::nullopt;
    if (!GetFileSizeEx(handle_of(native_), &size)) return failed(std::optional<uint64_t>{});
    return uint64_t(size.QuadPart);
}

// FlushFileBuffers needs a handle that may write; a file opened for reading is
// opened again for that.
bool HostFile::sync() {
    if (!is_open()) return false;
    if (FlushFileBuffers(handle_of(native_))) return true;
    if (GetLastError() != ERROR_ACCESS_DENIED) return failed(false);
    const HANDLE writable = ReOpenFile(handle_of(native_), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
    if (writable == INVALID_HANDLE_VALUE) return failed(false);
    const bool flushed = FlushFileBuffers(writable) != 0;
    if (!flushed) note_failure();
    CloseHandle(writable);
    return flushed;
}

bool HostFile::close() {
    if (!is_open()) return false;
    const bool closed = CloseHandle(handle_of(native_)) != 0;
    native_ = -1;
    return closed;
}

std::optional<HostDirectory> HostDirectory::open(const std::filesystem::path& root, std::span<const std::string> names) {
    auto chain = std::make_unique<OpenChain>();
    // The drive's root may itself be reached through a link; what lies below may not.
    const HANDLE top = CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES, share_but_delete, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (top == INVALID_HANDLE_VALUE) return failed(std::optional<HostDirectory>{});
    chain->held.push_back(top);
    chain->path = root;
    for (const std::string& name : names) {
        if (!plain_name(name)) return std::nullopt;
        chain->path /= name;
        const HANDLE next = open_itself(chain->path, FILE_READ_ATTRIBUTES, share_but_delete, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS);
        if (next == INVALID_HANDLE_VALUE) return failed(std::optional<HostDirectory>{});
        chain->held.push_back(next);
        if (!is_plain_directory(next)) return std::nullopt;
    }
    return HostDirectory(reinterpret_cast<intptr_t>(chain.release()));
}

HostDirectory::~HostDirectory() {
    if (native_ != -1) delete chain_of(native_);
}

HostDirectory& HostDirectory::operator=(HostDirectory&& other) noexcept {
    if (this != &other) {
        if (native_ != -1) delete chain_of(native_);
        native_ = other.native_;
        other.native_ = -1;
    }
    return *this;
}

HostKind HostDirectory::kind(const std::string& name) const {
    if (!plain_name(name)) return HostKind::other;
    const DWORD attributes = GetFileAttributesW((chain_of(native_)->path / name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? HostKind::missing : HostKind::other;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return HostKind::link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return HostKind::directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return HostKind::other;
    return HostKind::regular;
}

std::optional<HostFile> HostDirectory::open_for_reading(const std::string& name) const {
    if (!plain_name(name)) return std::nullopt;
    const HANDLE h = open_itself(chain_of(native_)->path / name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (h == INVALID_HANDLE_VALUE) return failed(std::optional<HostFile>{});
    HostFile file(reinterpret_cast<intptr_t>(h));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!information(h, info) || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
        GetFileType(h) != FILE_TYPE_DISK)
        return std::nullopt;
    return file;
}

std::optional<HostFile> HostDirectory::create_new(const std::string& name) const {
    if (!plain_name(name)) return std::nullopt;
    const HANDLE h = open_itself(chain_of(native_)->path / name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL);
    if (h == INVALID_HANDLE_VALUE) return failed(std::optional<HostFile>{});
    return HostFile(reinterpret_cast<intptr_t>(h));
}

bool HostDirectory::remove(const std::string& name) const {
    // DeleteFileW takes a file or a file link away, never a directory.
    if (!plain_name(name)) return false;
    return DeleteFileW((chain_of(native_)->path / name).c_str()) || failed(false);
}

// Directory entries are journalled by the file system; there is nothing to flush
// through a directory handle here.
bool HostDirectory::sync() const { return native_ != -1; }

bool HostDirectory::rename(const HostDirectory& from, const std::string& from_name, const HostDirectory& to,
                           const std::string& to_name) {
    if (!plain_name(from_name) || !plain_name(to_name)) return false;
    return MoveFileExW((chain_of(from.native_)->path / from_name).c_str(), (chain_of(to.native_)->path / to_name).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
           failed(false);
}

}  // namespace machine::platform
