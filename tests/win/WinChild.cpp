// Started by the process tests: writes what the Windows layer reports about
// this process, and its working folder, to "<program folder>\<executable
// name>.report", whole or not at all.
#include <windows.h>

#include <string>

#include "platform/win32/Win32Process.h"

int main() {
    Win32Process process;
    const std::string folder = process.ProgramFolder();
    const std::string base = folder + (folder.ends_with('\\') ? "" : "\\") + process.ExecutableName();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    char workingFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, workingFolder);
    const std::string report = process.ArgumentText() + '\n' + folder + '\n' + process.ExecutableName() + '\n' +
                               std::to_string(show) + '\n' + workingFolder + '\n' +
                               std::to_string(GetCurrentProcessId()) + '\n';

    const std::string temp = base + ".tmp";
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != report.size()) return 1;
    return MoveFileExA(temp.c_str(), (base + ".report").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
