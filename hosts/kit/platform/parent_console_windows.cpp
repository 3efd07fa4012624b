// parent_console_windows.cpp: a GUI-subsystem program gets no standard streams when
// started from a console; it attaches to that console and points the C and C++
// streams at it, so --help, errors and notes are read where they were asked for.
#include "hosts/kit/platform/parent_console.h"

#include <windows.h>

#include <cstdio>
#include <iostream>

namespace hosts::platform {
namespace {

bool leads_somewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void reach_parent_console() {
    const bool output = leads_somewhere(STD_OUTPUT_HANDLE);
    const bool errors = leads_somewhere(STD_ERROR_HANDLE);
    if (output && errors) return;  // redirected, or a console program already
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from Explorer or the Start menu
    FILE* ignored = nullptr;
    if (!output) freopen_s(&ignored, "CONOUT$", "w", stdout);
    if (!errors) freopen_s(&ignored, "CONOUT$", "w", stderr);
    std::cout.clear();
    std::cerr.clear();
}

}  // namespace hosts::platform
