#include "platform/win32/Win32CodePage.h"

#include <windows.h>

std::string Win32CodePage::ToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    // No WC_NO_BEST_FIT_CHARS: a letter the code page lacks takes its best fit.
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}
