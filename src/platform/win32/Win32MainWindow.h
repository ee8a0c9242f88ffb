#pragma once
// The agent's hidden main window "Form1" (user32, ANSI calls): never shown,
// no taskbar button, outside the visible desktop, with the agent's icon.
#include <windows.h>

#include <utility>
#include <vector>

#include "platform/MainWindow.h"
#include "platform/win32/ScopedWin.h"

class Win32MainWindow final : public platform::MainWindow {
public:
    Win32MainWindow() = default;
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;
    ~Win32MainWindow() override;

    // Creates the window hidden; gives back GetLastError's code.
    [[nodiscard]] platform::ErrorCode Create(HINSTANCE instance, int iconId);
    void SetEvents(platform::MainWindowEvents* events) override { events_ = events; }

    platform::WindowHandle Handle() const override { return reinterpret_cast<platform::WindowHandle>(window_); }
    platform::IconHandle Icon() const override { return reinterpret_cast<platform::IconHandle>(smallIcon_.Get()); }
    // The small icon's size at the DPI of the taskbar's monitor.
    int TrayIconSize() const override;
    platform::IconHandle IconOfSize(int size) override;
    void Destroy() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CloseRequested(UINT message);

    HWND window_ = nullptr;
    // Made by the window, not LR_SHARED; WM_SETICON and the tray record do
    // not take them over, so they live until the window object goes, after
    // the window and the agent that uses them.
    ScopedIcon smallIcon_;
    ScopedIcon bigIcon_;
    HINSTANCE instance_ = nullptr;
    int iconId_ = 0;
    int smallIconSize_ = 0;
    // The icon at the other sizes the notification area asked for: few, as
    // many as the scales the session went through.
    std::vector<std::pair<int, ScopedIcon>> sizedIcons_;
    platform::MainWindowEvents* events_ = nullptr;
};
