/*
 * Shows modal OK boxes: MessageBoxA for ANSI text, which a window may own, and MessageBoxW for
 * Unicode errors, which have no owner. BringWaitingBoxForward looks among the calling thread's
 * windows for a visible message box and raises it.
 */
#include "platform/win32/Win32MessageBoxes.h"

#include <windows.h>

namespace {

HWND ToHwnd(platform::WindowHandle window) { return reinterpret_cast<HWND>(window); }

// A message box is the thread's only dialog of the system's dialog class.
BOOL CALLBACK BringBoxForward(HWND window, LPARAM) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // TRUE keeps EnumThreadWindows going past other classes and hidden dialogs; a longer class
    // name cut off at 15 characters still fails the compare.
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    SetForegroundWindow(window);
    BringWindowToTop(window);
    FlashWindow(window, TRUE);
    // FALSE ends the enumeration at the first visible box.
    return FALSE;
}

}  // namespace

void Win32MessageBoxes::ShowMessage(const std::string& text, const std::string& title, platform::WindowHandle owner) {
    MessageBoxA(ToHwnd(owner), text.c_str(), title.c_str(), MB_OK);
}

void Win32MessageBoxes::ShowError(const std::string& text, const std::string& title, platform::WindowHandle owner) {
    MessageBoxA(ToHwnd(owner), text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void Win32MessageBoxes::ShowUnicodeError(const std::wstring& text, const std::wstring& title) {
    MessageBoxW(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

// Only the calling thread's windows are searched, so a box from another thread is not raised.
void Win32MessageBoxes::BringWaitingBoxForward() { EnumThreadWindows(GetCurrentThreadId(), BringBoxForward, 0); }
