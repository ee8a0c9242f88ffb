#pragma once
// Modal message boxes of Windows (MessageBoxA) with an OK button.
#include "platform/Ui.h"

class Win32MessageBoxes final : public platform::MessageBoxes {
public:
    void ShowMessage(const std::string& text, const std::string& title) override;
    void ShowError(const std::string& text, const std::string& title) override;
};
