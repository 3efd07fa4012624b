// directory_access_windows.cpp: the directory write check on Windows: a file is
// made there and goes again when it is closed (access rights alone do not tell).
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include "hosts/kit/platform/directory_access.h"
#include "hosts/kit/platform/windows_error.h"

namespace hosts::platform {

bool can_write_directory(const std::filesystem::path& directory, std::string& why_not) {
    const std::filesystem::path probe = directory / (L".tangloo-write-check-" + std::to_wstring(GetCurrentProcessId()));
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        why_not = windows_error_text(GetLastError());
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace hosts::platform
