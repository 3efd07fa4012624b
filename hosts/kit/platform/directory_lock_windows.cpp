// directory_lock_windows.cpp: the directory lock as a named mutex of this logon session,
// named after the directory's volume and file index, so that every path to it (a
// link, another spelling) meets the same lock. The system closes it when the
// process ends, however it ends.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "hosts/kit/platform/directory_lock.h"
#include "hosts/kit/platform/windows_error.h"

namespace hosts::platform {

// Kernel handles fit in 32 bits on every Windows (HandleToLong), so the lock keeps
// its mutex in the descriptor it has on POSIX.
DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    const HANDLE opened = CreateFileW(directory.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        error_ = windows_error_text(GetLastError());
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(opened, &info) != 0;
    const DWORD info_error = GetLastError();
    CloseHandle(opened);
    if (!known) {
        error_ = windows_error_text(info_error);
        return;
    }
    const std::wstring name = L"Local\\tangloo-directory-" + std::to_wstring(info.dwVolumeSerialNumber) + L"-" +
                              std::to_wstring((uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        error_ = windows_error_text(GetLastError());
        return;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        state_ = State::held_by_another;
        error_ = "another copy holds it";
        return;
    }
    descriptor_ = int(HandleToLong(mutex));
    state_ = State::held;
}

DirectoryLock::~DirectoryLock() {
    if (state_ == State::held) CloseHandle(LongToHandle(descriptor_));
}

}  // namespace hosts::platform
