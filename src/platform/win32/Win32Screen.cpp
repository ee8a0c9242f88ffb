/*
 * Supplies DPI values and DPI-aware metrics. It calls the per-monitor user32 functions where the
 * running system exports them and falls back to the system-DPI calls otherwise. Each function
 * pointer is looked up once, on first use, and kept in a function-local static.
 */
#include "platform/win32/Win32Screen.h"

#include "platform/Units.h"
#include "platform/win32/ScopedWin.h"

namespace {

template <class Function>
Function User32Function(const char* name) {
    HMODULE user32 = GetModuleHandleA("user32.dll");
    // This file's own user32 calls keep the module loaded, so GetModuleHandleA finds it; a missing
    // export gives nullptr, which every caller tests.
    return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int ScreenDpi() {
    const ScopedScreenDC screen;
    return platform::UsableDpi(screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0);
}

int WindowDpi(HWND window) {
    static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    // A null window, a missing function or a 0 result all fall back to the screen's DPI.
    const UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    return dpi > 0 ? static_cast<int>(dpi) : ScreenDpi();
}

int MetricForDpi(int index, int dpi) {
    static const auto metricForDpi = User32Function<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(index, static_cast<UINT>(dpi)) : GetSystemMetrics(index);
}

void AdjustRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    // AdjustWindowRectEx also runs when the DPI-aware call fails, so the rectangle is always
    // adjusted, at the system DPI if need be.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}
