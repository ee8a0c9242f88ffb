/*
 * Converts between Unicode and an ANSI code page, each time measuring the result first and
 * converting into a buffer of that size. Letters describes the code page: which bytes start a
 * two-byte character, and which superscript digits survive a round trip.
 */
#include "platform/win32/Win32CodePage.h"

#include <windows.h>

#include <bitset>
#include <cstddef>
#include <utility>

std::wstring AnsiToUnicode(std::string_view ansi, unsigned codePage) {
    if (ansi.empty()) return {};
    const int length = static_cast<int>(ansi.size());
    const int size = MultiByteToWideChar(codePage, 0, ansi.data(), length, nullptr, 0);
    // A size of zero or less means the conversion failed, and the result is then empty.
    if (size <= 0) return {};
    std::wstring unicode(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, ansi.data(), length, unicode.data(), size);
    return unicode;
}

std::string Win32CodePage::ToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    // No WC_NO_BEST_FIT_CHARS: a letter the code page lacks takes its best fit.
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage_, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage_, 0, text.data(), length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

platform::AnsiLetters Win32CodePage::Letters() {
    // One flag per byte value, set where the code page says that byte starts a two-byte character.
    std::bitset<256> lead;
    for (std::size_t byte = 0; byte < lead.size(); ++byte)
        lead[byte] = IsDBCSLeadByteEx(codePage_, static_cast<BYTE>(byte)) != FALSE;
    // A digit's spelling counts only where it turns back into the digit: a
    // best fit ("1" for "¹") is another letter.
    platform::AnsiLetters::Superscripts superscripts;
    const std::wstring_view digits = L"\u00B9\u00B2\u00B3";
    for (std::size_t i = 0; i < superscripts.size(); ++i) {
        std::string ansi = ToAnsi(digits.substr(i, 1));
        // Where the round trip gives back something else, that entry is left as it was.
        if (AnsiToUnicode(ansi, codePage_) == digits.substr(i, 1)) superscripts[i] = std::move(ansi);
    }
    return {lead, superscripts};
}
