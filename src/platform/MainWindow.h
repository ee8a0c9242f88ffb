#pragma once
// The agent's hidden main window as the core sees it.
#include "platform/Tray.h"

namespace platform {

// What the main window reports to its owner; called on the window thread.
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The system asks the window to close (WM_CLOSE, or the session ends).
    virtual void CloseRequested() = 0;
};

class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual WindowHandle Handle() const = 0;
    // The window's own (small) icon, the agent's icon.
    virtual IconHandle Icon() const = 0;
    // The width in pixels of the icons that the notification area shows now
    // (the small icon's size at the taskbar's DPI).
    virtual int TrayIconSize() const = 0;
    // The agent's icon at `size` pixels: the window's own small icon when
    // that is its size, else loaded once per size and kept as long as the
    // window object.
    virtual IconHandle IconOfSize(int size) = 0;
    // Destroys the window; the process ends when no agent window is left.
    virtual void Destroy() = 0;
    // Who hears of WM_CLOSE and of the end of the session; null: nobody, and
    // a close request destroys the window.
    virtual void SetEvents(MainWindowEvents* events) = 0;
};

}  // namespace platform
