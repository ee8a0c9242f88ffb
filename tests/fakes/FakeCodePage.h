#pragma once
// ANSI code pages as Windows converts to them (WideCharToMultiByte without
// WC_NO_BEST_FIT_CHARS), for the letters the tests use: ASCII stays, "ö" is
// the page's own byte, its best fit "o", or two bytes in UTF-8; any other
// letter outside ASCII becomes "?".
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

class FakeCodePage : public platform::CodePage {
public:
    enum class Page {
        Western1252,    // "ö" is 0xF6
        Central1250,    // "ö" is 0xF6 as well
        Cyrillic1251,   // no "ö": best fit "o"
        Utf8,           // Windows' "UTF-8 for worldwide language support"
    };
    Page page = Page::Western1252;
    std::vector<std::wstring> asked;  // every text converted, in order

    std::string ToAnsi(std::wstring_view text) override {
        asked.emplace_back(text);
        std::string ansi;
        for (const wchar_t letter : text) {
            if (letter < 0x80) {
                ansi += static_cast<char>(letter);
            } else if (letter == L'\u00F6') {
                switch (page) {
                case Page::Western1252:
                case Page::Central1250: ansi += '\xF6'; break;
                case Page::Cyrillic1251: ansi += 'o'; break;
                case Page::Utf8: ansi += "\xC3\xB6"; break;
                }
            } else {
                ansi += '?';
            }
        }
        return ansi;
    }
};
