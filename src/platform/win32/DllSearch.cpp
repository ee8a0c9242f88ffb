#include "platform/win32/DllSearch.h"

#include <windows.h>

#include "platform/win32/LastError.h"

namespace {

constexpr DWORD kSearchSystem32 = 0x00000800;  // LOAD_LIBRARY_SEARCH_SYSTEM32
using SetDefaultDllDirectoriesCall = BOOL(WINAPI*)(DWORD);

}  // namespace

platform::ErrorCode RestrictDllSearchToSystemFolder() {
    // Looked up, not imported: an import would keep the agent from starting
    // on a Windows 7 without the loader update.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    FARPROC found = kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories") : nullptr;
    if (!found) return platform::error::kProcNotFound;
    const auto call = reinterpret_cast<SetDefaultDllDirectoriesCall>(reinterpret_cast<void*>(found));
    if (call(kSearchSystem32)) return platform::error::kSuccess;
    return LastErrorOr(ERROR_INVALID_PARAMETER);
}
