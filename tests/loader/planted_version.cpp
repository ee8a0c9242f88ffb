// A VERSION.dll that a test puts into a program folder, as someone who may
// write there could. It appends to "version-dll-loaded.txt" beside itself a
// line "load <program>" when a process loads it and a line "call <function>
// <calling module>" at every call. It exports the calls that programs import
// from VERSION.dll (Wine's own user32.dll among them); they all fail, as they
// do for a file without a version resource.
#include <windows.h>

#include <string>

namespace {

std::string ModulePath(HMODULE module) {
    char path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    return std::string(path, length);
}

HMODULE self = nullptr;

void Mark(const std::string& line) {
    std::string marker = ModulePath(self);
    marker.erase(marker.find_last_of('\\') + 1);
    marker += "version-dll-loaded.txt";
    HANDLE file = CreateFileA(marker.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

// Notes the call and the module whose code made it.
void MarkCall(const char* function, void* returnAddress) {
    HMODULE caller = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(returnAddress), &caller);
    Mark(std::string("call ") + function + " " + (caller ? ModulePath(caller) : std::string("?")));
}

#define MARK_CALL() MarkCall(__func__, __builtin_return_address(0))

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        self = instance;
        Mark("load " + ModulePath(nullptr));
    }
    return TRUE;
}

__declspec(dllexport) DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR, LPDWORD) {
    MARK_CALL();
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}

__declspec(dllexport) DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR, LPDWORD) {
    MARK_CALL();
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return 0;
}

__declspec(dllexport) BOOL WINAPI GetFileVersionInfoA(LPCSTR, DWORD, DWORD, LPVOID) {
    MARK_CALL();
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
}

__declspec(dllexport) BOOL WINAPI GetFileVersionInfoW(LPCWSTR, DWORD, DWORD, LPVOID) {
    MARK_CALL();
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return FALSE;
}

__declspec(dllexport) BOOL WINAPI VerQueryValueA(LPCVOID, LPCSTR, LPVOID*, PUINT) {
    MARK_CALL();
    return FALSE;
}

__declspec(dllexport) BOOL WINAPI VerQueryValueW(LPCVOID, LPCWSTR, LPVOID*, PUINT) {
    MARK_CALL();
    return FALSE;
}

}  // extern "C"
