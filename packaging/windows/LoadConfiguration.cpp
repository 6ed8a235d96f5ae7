// The program's load configuration, which Windows' loader reads before it resolves the imports:
// its DependentLoadFlags are the LOAD_LIBRARY_SEARCH_* flags the imports are looked for with
// (Windows 10 1607 and later). LOAD_LIBRARY_SEARCH_SYSTEM32 alone takes every DLL the program
// imports (VERSION, WINMM, dwmapi, d3d11..., which are not among the KnownDLLs) from System32,
// and none from the program's own folder. In a section of its own, which
// packaging/windows/set-load-config.py points the PE's load configuration directory at.
#include <windows.h>

#include <cstddef>

// MinGW-w64 10's winnt.h still names DependentLoadFlags Reserved1; Windows reads it at 0x4E.
static_assert(offsetof(IMAGE_LOAD_CONFIG_DIRECTORY64, Reserved1) == 0x4E);

extern "C" __attribute__((section(".ldcfg"))) const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used = {
    .Size = sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64),
    .Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32,
};
