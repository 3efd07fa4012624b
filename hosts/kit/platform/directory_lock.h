// directory_lock.h: an exclusive hold on a host directory for the length of a run,
// so that two copies never keep their scores in one game directory. The system lets
// go of it when the process ends, however it ends, so a crash leaves nothing stuck.
#pragma once

#include <filesystem>
#include <string>

namespace hosts::platform {

class DirectoryLock {
public:
    enum class State { held, held_by_another, unavailable };

    // Tries once, never waits.
    explicit DirectoryLock(const std::filesystem::path& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    State state() const { return state_; }
    // Why the lock is unavailable (the directory cannot be opened or locked).
    const std::string& error() const { return error_; }

private:
    int descriptor_ = -1;
    State state_ = State::unavailable;
    std::string error_;
};

}  // namespace hosts::platform
