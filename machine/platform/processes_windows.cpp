// processes_windows.cpp: GetCurrentProcessId, and OpenProcess to ask after another one.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "machine/platform/processes.h"

namespace machine::platform {

uint64_t own_process_id() { return GetCurrentProcessId(); }

bool process_running(uint64_t process_id) {
    if (process_id == 0 || process_id > MAXDWORD) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(process_id));
    // Refused access means it exists; only an unknown number means it is gone.
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD status = 0;
    const bool running = !GetExitCodeProcess(process, &status) || status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

}  // namespace machine::platform
