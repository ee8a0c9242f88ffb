#pragma once
// The ANSI code page through WideCharToMultiByte.
#include "platform/CodePage.h"

class Win32CodePage final : public platform::CodePage {
public:
    std::string ToAnsi(std::wstring_view text) override;
};
