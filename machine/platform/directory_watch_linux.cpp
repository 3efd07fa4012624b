// directory_watch_linux.cpp: inotify, read without waiting; file systems whose
// changes may come from another machine (network, FUSE, 9p) are not watched. (The
// browser's build, which takes Linux's files, gets directory_watch_none.cpp.)
#include "machine/platform/directory_watch.h"

#if defined(__linux__)

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace machine::platform {
namespace {

// Kinds of file system that hear of only some of their changes.
constexpr std::array<uint64_t, 8> remote_file_systems = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x65735546,  // FUSE
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x564C,      // NCP
};

// When statfs fails the kind is unknown, and the directory is treated as one that cannot be
// watched.
bool reports_every_change(const std::filesystem::path& directory) {
    struct statfs facts {};
    if (::statfs(directory.c_str(), &facts) != 0) return false;
    // f_type may be signed, so it is cut to 32 bits before widening: 0xFF534D42 would otherwise
    // become 0xFFFFFFFFFF534D42 and match nothing.
    for (const uint64_t kind : remote_file_systems)
        if (uint64_t(uint32_t(facts.f_type)) == kind) return false;
    return true;
}

constexpr uint32_t entry_changes = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
// The kernel also sends IN_IGNORED after unwatch, so changes can still report an id that was just
// given up.
constexpr uint32_t entries_changes =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

}  // namespace

struct DirectoryWatch::Native {
    int descriptor = -1;
    ~Native() {
        if (descriptor >= 0) ::close(descriptor);
    }
};

DirectoryWatch::DirectoryWatch() : native_(std::make_unique<Native>()) {}
DirectoryWatch::~DirectoryWatch() = default;

std::optional<int> DirectoryWatch::watch(const std::filesystem::path& directory) {
    // The descriptor is made at the first watch and shared by later ones; after a failure it stays
    // negative and the next call tries again.
    if (native_->descriptor < 0) native_->descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (native_->descriptor < 0 || !reports_every_change(directory)) return std::nullopt;
    // IN_ONLYDIR makes anything but a directory fail. Watching the same directory twice returns
    // the same id, so one unwatch ends both.
    const int id = ::inotify_add_watch(native_->descriptor, directory.c_str(), entry_changes | entries_changes | IN_ONLYDIR);
    if (id < 0) return std::nullopt;
    return id;
}

void DirectoryWatch::unwatch(int id) {
    if (native_->descriptor >= 0) ::inotify_rm_watch(native_->descriptor, id);
}

std::vector<DirectoryWatch::Change> DirectoryWatch::changes() {
    std::vector<Change> found;
    if (native_->descriptor < 0) return found;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(native_->descriptor, buffer, sizeof buffer);
        // Without waiting, an empty queue makes read return -1, which is the usual way out of the
        // loop.
        if (got <= 0) break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            // The step comes before the overflow check so that its continue cannot read the same
            // record again. A 16-byte header with len 16 moves on by 32.
            at += ssize_t(sizeof(inotify_event) + event.len);
            if (event.mask & IN_Q_OVERFLOW) {
                // An overflow belongs to no single watch, so id 0 is only a filler and the kind
                // applies to them all.
                found.push_back({0, Change::Kind::everything, {}});
                continue;
            }
            const bool entries = (event.mask & entries_changes) != 0;
            // len counts the zero padding after the name, which strnlen cuts off. An event on the
            // directory itself has len 0 and gives an empty name.
            found.push_back({event.wd, entries ? Change::Kind::entries : Change::Kind::entry,
                             event.len ? std::string(name, ::strnlen(name, event.len)) : std::string{}});
        }
    }
    return found;
}

}  // namespace machine::platform

#endif
