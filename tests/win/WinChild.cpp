// Started by the process tests: writes what the Windows layer reports about
// this process to "<program folder>\<executable name>.report", whole or not at all.
#include <windows.h>

#include <fstream>

#include "platform/win32/Win32Process.h"

int main() {
    Win32Process process;
    const std::string folder = process.ProgramFolder();
    const std::string base = folder + (folder.ends_with('\\') ? "" : "\\") + process.ExecutableName();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : -1;
    {
        std::ofstream out(base + ".tmp", std::ios::binary | std::ios::trunc);
        out << process.ArgumentText() << '\n' << folder << '\n' << process.ExecutableName() << '\n' << show << '\n';
        if (!out.flush()) return 1;
    }
    return MoveFileExA((base + ".tmp").c_str(), (base + ".report").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
