// host_files_posix.cpp: host files and directories on POSIX systems, through the
// *at calls on directory descriptors with O_NOFOLLOW.
#include "machine/platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace machine::platform {
namespace {

// Reads, writes and names host files through descriptors, looking each name up in an already open
// directory instead of by a full path. HostDirectory::open walks down from the root, and the
// resulting directory then opens, creates, removes or renames single names that plain_name
// accepts. Both classes own one descriptor, with -1 meaning none. Failures come back as false, an
// empty optional or a short count, with errno as the system call set it.
int fd_of(intptr_t native) { return int(native); }

// A single path component: no separator, nothing that walks up or stays.
bool plain_name(const std::string& name) {
    // The zero byte matters because c_str() ends at it: a name of "a", zero, "b" would reach the
    // system as "a".
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

size_t HostFile::read(std::span<uint8_t> buffer) {
    if (!is_open()) return 0;
    size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd_of(native_), buffer.data() + got, buffer.size() - got);
        // A signal that arrives before any byte has moved is no failure, so the call is repeated.
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the file. Bytes gathered before an error are still returned, so a
        // short count does not tell the two apart.
        if (n <= 0) break;
        got += size_t(n);
    }
    return got;
}

size_t HostFile::write(std::span<const uint8_t> data) {
    if (!is_open()) return 0;
    size_t put = 0;
    while (put < data.size()) {
        const ssize_t n = ::write(fd_of(native_), data.data() + put, data.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // a full disk, a file too large, an I/O error
        put += size_t(n);
    }
    return put;
}

// Seeking past the end succeeds, so true does not mean that many bytes were there.
bool HostFile::skip(uint32_t bytes) { return is_open() && ::lseek(fd_of(native_), off_t(bytes), SEEK_CUR) >= 0; }

std::optional<uint64_t> HostFile::length() {
    struct stat info {};
    if (!is_open() || ::fstat(fd_of(native_), &info) != 0) return std::nullopt;
    return uint64_t(info.st_size);
}

bool HostFile::sync() { return is_open() && ::fsync(fd_of(native_)) == 0; }

bool HostFile::close() {
    if (!is_open()) return false;
    const bool closed = ::close(fd_of(native_)) == 0;
    // Cleared even when close fails, because the number may already belong to another file; the
    // destructor then does nothing.
    native_ = -1;
    return closed;
}

std::optional<HostDirectory> HostDirectory::open(const std::filesystem::path& root, std::span<const std::string> names) {
    // Without O_NOFOLLOW the root itself may be a link; the names below it may not.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Owns the descriptor from here on, so each early return closes it.
    HostDirectory directory(fd);
    for (const std::string& name : names) {
        if (!plain_name(name)) return std::nullopt;
        fd = ::openat(fd_of(directory.native_), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return std::nullopt;
        // The parent is closed only now, after the child was opened through it. For names A and B
        // the root, A and B are opened in turn, and only B stays open.
        directory = HostDirectory(fd);
    }
    return directory;
}

HostDirectory::~HostDirectory() {
    if (native_ != -1) ::close(fd_of(native_));
}

HostDirectory& HostDirectory::operator=(HostDirectory&& other) noexcept {
    if (this != &other) {
        if (native_ != -1) ::close(fd_of(native_));
        native_ = other.native_;
        other.native_ = -1;
    }
    return *this;
}

HostKind HostDirectory::kind(const std::string& name) const {
    struct stat info {};
    // A name that cannot be used is reported as other, not missing, so it does not look free.
    if (!plain_name(name)) return HostKind::other;
    if (::fstatat(fd_of(native_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? HostKind::missing : HostKind::other;
    if (S_ISLNK(info.st_mode)) return HostKind::link;
    if (S_ISDIR(info.st_mode)) return HostKind::directory;
    if (S_ISREG(info.st_mode)) return HostKind::regular;
    return HostKind::other;
}

std::optional<HostFile> HostDirectory::open_for_reading(const std::string& name) const {
    if (!plain_name(name)) return std::nullopt;
    // Non-blocking so that a pipe swapped in cannot hold the open; it is refused below.
    const int fd = ::openat(fd_of(native_), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    HostFile file(fd);
    struct stat info {};
    // Checks the open descriptor, not the name, so what was checked is what will be read even if
    // the name changes hands meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

std::optional<HostFile> HostDirectory::create_new(const std::string& name) const {
    if (!plain_name(name)) return std::nullopt;
    // O_EXCL makes the test for an existing name and the creation one step, and a link counts as
    // existing even if it leads nowhere. The process's umask takes bits away from 0666.
    const int fd = ::openat(fd_of(native_), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return std::nullopt;
    return HostFile(fd);
}

bool HostDirectory::remove(const std::string& name) const {
    // With flags 0 unlinkat refuses directories.
    return plain_name(name) && ::unlinkat(fd_of(native_), name.c_str(), 0) == 0;
}

// Syncing a file does not by itself secure its name; a created or renamed entry is secured through
// its directory.
bool HostDirectory::sync() const { return ::fsync(fd_of(native_)) == 0; }

bool HostDirectory::rename(const HostDirectory& from, const std::string& from_name, const HostDirectory& to,
                           const std::string& to_name) {
    if (!plain_name(from_name) || !plain_name(to_name)) return false;
    // Both names must lie on one file system, or renameat fails.
    return ::renameat(fd_of(from.native_), from_name.c_str(), fd_of(to.native_), to_name.c_str()) == 0;
}

}  // namespace machine::platform
