#pragma once
// The ANSI code page through WideCharToMultiByte and IsDBCSLeadByteEx.
#include <string>
#include <string_view>

#include "platform/CodePage.h"

// ANSI text in a code page (the system's ANSI one by default) as Unicode;
// empty when it cannot be converted.
std::wstring AnsiToUnicode(std::string_view ansi, unsigned codePage = 0 /* CP_ACP */);

class Win32CodePage final : public platform::CodePage {
public:
    // The system's ANSI code page, or (for tests) another one by number.
    explicit Win32CodePage(unsigned codePage = 0 /* CP_ACP */) : codePage_(codePage) {}

    std::string ToAnsi(std::wstring_view text) override;
    platform::AnsiLetters Letters() override;

private:
    unsigned codePage_;
};
