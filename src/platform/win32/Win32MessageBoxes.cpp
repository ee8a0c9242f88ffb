#include "platform/win32/Win32MessageBoxes.h"

#include <windows.h>

void Win32MessageBoxes::ShowMessage(const std::string& text, const std::string& title) {
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK);
}

void Win32MessageBoxes::ShowError(const std::string& text, const std::string& title) {
    MessageBoxA(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void Win32MessageBoxes::ShowUnicodeError(const std::wstring& text, const std::wstring& title) {
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}
