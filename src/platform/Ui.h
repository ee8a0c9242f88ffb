#pragma once
// Modal message boxes with an OK button only.
#include <cstdint>
#include <string>

namespace platform {

using WindowHandle = std::uintptr_t;  // HWND
inline constexpr WindowHandle kNoOwner = 0;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` under `title` and waits until the user closes the box.
    // Windows disables the box's owner (a window, or kNoOwner) while it
    // waits; the owner's other messages, the tray's among them, still arrive.
    virtual void ShowMessage(const std::string& text, const std::string& title, WindowHandle owner) = 0;
    // Shows an error (stop icon) and waits until the user closes it.
    virtual void ShowError(const std::string& text, const std::string& title, WindowHandle owner) = 0;
    // The same with Unicode text, for what the ANSI code page cannot spell.
    virtual void ShowUnicodeError(const std::wstring& text, const std::wstring& title) = 0;
    // Brings a box of this thread that waits to the front.
    virtual void BringWaitingBoxForward() = 0;
};

// The application title that stands in message boxes without a title of their own.
inline constexpr const char* kApplicationTitle = "DURAgent";

}  // namespace platform
