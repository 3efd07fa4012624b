// under_wine.h: whether this Windows build runs under wine rather than Windows, for
// the few tests whose subject wine does differently.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

namespace test_support {

inline bool under_wine() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

}  // namespace test_support
