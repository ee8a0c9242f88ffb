#pragma once
// Modal message boxes with an OK button only.
#include <string>

namespace platform {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` under `title` and waits until the user closes the box.
    virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
    // Shows an error (stop icon) and waits until the user closes it.
    virtual void ShowError(const std::string& text, const std::string& title) = 0;
    // The same with Unicode text, for what the ANSI code page cannot spell.
    virtual void ShowUnicodeError(const std::wstring& text, const std::wstring& title) = 0;
};

// The application title that stands in message boxes without a title of their own.
inline constexpr const char* kApplicationTitle = "DURAgent";

}  // namespace platform
