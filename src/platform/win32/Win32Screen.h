#pragma once
// The screen as the layout sees it, and the per-monitor DPI functions of
// Windows 10 (version 1607 and later), looked up at run time: where they are
// missing, the program runs at the system's DPI, and these give its values.
#include <windows.h>

// The screen's DPI (LOGPIXELSY of the screen's device context), or 96 when
// the screen cannot be asked.
int ScreenDpi();

// The DPI of the monitor the window is on (GetDpiForWindow), or ScreenDpi.
int WindowDpi(HWND window);

// GetSystemMetricsForDpi, or GetSystemMetrics at the system's DPI.
int MetricForDpi(int index, int dpi);

// AdjustWindowRectExForDpi (no menu), or AdjustWindowRectEx.
void AdjustRectForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi);
