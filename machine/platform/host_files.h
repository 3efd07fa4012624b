// host_files.h: host files and directories as DOS reaches them: every directory is
// walked from a drive's root one name at a time and no link is ever followed, so
// nothing put in the way (a symbolic link, a directory swapped for one) can lead a
// DOS call outside the drive. New files are always new inodes: nothing is written
// through a name that already exists.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace machine::platform {

enum class HostKind : uint8_t { missing, regular, directory, link, other };

// An open host file; closed when it goes.
class HostFile {
public:
    HostFile() = default;
    explicit HostFile(intptr_t native) : native_(native) {}
    ~HostFile() { close(); }
    HostFile(HostFile&& other) noexcept : native_(other.native_) { other.native_ = -1; }
    HostFile& operator=(HostFile&& other) noexcept {
        if (this != &other) {
            close();
            native_ = other.native_;
            other.native_ = -1;
        }
        return *this;
    }
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    bool is_open() const { return native_ != -1; }
    size_t read(std::span<uint8_t> buffer);
    size_t write(std::span<const uint8_t> data);  // fewer bytes than given when the disk is full
    bool skip(uint32_t bytes);
    std::optional<uint64_t> length();
    bool sync();   // the contents on the disk
    bool close();  // false when the last writes failed

private:
    intptr_t native_ = -1;
};

// An open directory on a drive.
class HostDirectory {
public:
    // The drive's root directory, then each of `names` below it; none may be a link.
    static std::optional<HostDirectory> open(const std::filesystem::path& root, std::span<const std::string> names);

    HostDirectory() = default;
    ~HostDirectory();
    HostDirectory(HostDirectory&& other) noexcept : native_(other.native_) { other.native_ = -1; }
    HostDirectory& operator=(HostDirectory&& other) noexcept;
    HostDirectory(const HostDirectory&) = delete;
    HostDirectory& operator=(const HostDirectory&) = delete;

    HostKind kind(const std::string& name) const;  // a link is a link, whatever it leads to
    // A regular file of this name, not reached through a link (a pipe or device never opens).
    std::optional<HostFile> open_for_reading(const std::string& name) const;
    // A new empty file, for reading and writing; fails when anything has this name.
    std::optional<HostFile> create_new(const std::string& name) const;
    // Takes away the name of a file or a link (never a directory); the link's target stays.
    bool remove(const std::string& name) const;
    bool sync() const;

    // Moves `from_name` in `from` to `to_name` in `to` in one step, replacing what
    // had that name there (the name itself, never what a link leads to).
    static bool rename(const HostDirectory& from, const std::string& from_name, const HostDirectory& to,
                       const std::string& to_name);

private:
    explicit HostDirectory(intptr_t native) : native_(native) {}
    intptr_t native_ = -1;
};

}  // namespace machine::platform
