#pragma once
// Modal message boxes of Windows (MessageBoxA, MessageBoxW for Unicode text)
// with an OK button.
#include "platform/Ui.h"

class Win32MessageBoxes final : public platform::MessageBoxes {
public:
    void ShowMessage(const std::string& text, const std::string& title, platform::WindowHandle owner) override;
    void ShowError(const std::string& text, const std::string& title, platform::WindowHandle owner) override;
    void ShowUnicodeError(const std::wstring& text, const std::wstring& title) override;
    void BringWaitingBoxForward() override;
};
