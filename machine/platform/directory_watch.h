// directory_watch.h: changes of host directories' entries as the host reports them
// when they happen (an entry written, its attributes changed, one added, removed or
// renamed), so that DOS can keep a large directory's listing without looking at
// every entry again. Where the host cannot report them (another system, a network
// file system, no watches left) nothing is watched and DOS looks again instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace machine::platform {

class DirectoryWatch {
public:
    DirectoryWatch();
    ~DirectoryWatch();
    DirectoryWatch(const DirectoryWatch&) = delete;
    DirectoryWatch& operator=(const DirectoryWatch&) = delete;

    // Starts reporting the changes of `directory`'s entries from now on; the id its
    // changes carry, or nothing when they cannot be reported.
    std::optional<int> watch(const std::filesystem::path& directory);
    void unwatch(int id);

    struct Change {
        enum class Kind : uint8_t {
            entry,      // `name`'s contents or attributes changed
            entries,    // entries came, went or were renamed (or the directory itself did)
            everything  // changes were lost: nothing watched can be trusted
        };
        int id = 0;
        Kind kind = Kind::everything;
        std::string name;
    };
    // What changed since the last call; never waits.
    std::vector<Change> changes();

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace machine::platform
