// Started by the module path tests: writes the Unicode module path and the
// ANSI one turned back into Unicode, one a line, as UTF-16 to the file that
// its argument names.
#include <windows.h>

#include <string>

#include "platform/win32/Win32Process.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Win32Process process;
    const std::wstring report = process.UnicodeModulePath() + L"\n" + process.AnsiModulePathAsUnicode() + L"\n";
    HANDLE file = CreateFileA(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(report.size() * sizeof(wchar_t));
    const BOOL ok = WriteFile(file, report.data(), size, &written, nullptr);
    CloseHandle(file);
    return ok && written == size ? 0 : 1;
}
