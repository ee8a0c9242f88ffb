#include "platform/win32/Win32Screen.h"

#include <windows.h>

#include "platform/Units.h"
#include "platform/win32/ScopedWin.h"

int ScreenDpi() {
    const ScopedScreenDC screen;
    return platform::UsableDpi(screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0);
}
