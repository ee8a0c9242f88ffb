#pragma once
// ANSI code pages as Windows converts to them (WideCharToMultiByte without
// WC_NO_BEST_FIT_CHARS), for the letters the tests use: ASCII stays, "ö" is
// the page's own byte, its best fit "o" (none in 936), or two bytes in UTF-8; any other
// letter outside ASCII becomes "?". Their letters are Windows' own: the lead
// bytes that IsDBCSLeadByteEx gives and the superscript digits each page can
// write (checked against the system by the Windows layer's tests).
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"

class FakeCodePage : public platform::CodePage {
public:
    enum class Page {
        Western1252,   // "ö" is 0xF6; ¹ ² ³ are B9 B2 B3
        Central1250,   // "ö" is 0xF6 as well; no superscript digits
        Cyrillic1251,  // no "ö": best fit "o"
        Utf8,          // Windows' "UTF-8 for worldwide language support"
        Japanese932,   // lead bytes 81-9F and E0-FC; "能" is 94 5C
        Chinese936,    // simplified; lead bytes 81-FE
        Korean949,     // lead bytes 81-FE; ¹ ² ³ are A9F6 A9F7 A9F8
        Chinese950,    // traditional; lead bytes 81-FE; "許" is B3 5C
    };
    Page page = Page::Western1252;
    std::vector<std::wstring> asked;  // every text converted, in order

    FakeCodePage() = default;
    explicit FakeCodePage(Page p) : page(p) {}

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
                case Page::Utf8: ansi += "\xC3\xB6"; break;
                case Page::Chinese936: ansi += '?'; break;  // no best fit there
                default: ansi += 'o'; break;                // the best fit of the others
                }
            } else {
                ansi += '?';
            }
        }
        return ansi;
    }

    platform::AnsiLetters Letters() override { return LettersOf(page); }

    static platform::AnsiLetters LettersOf(Page page) {
        std::bitset<256> lead;
        const auto leadRange = [&](unsigned first, unsigned last) {
            for (unsigned byte = first; byte <= last; ++byte) lead.set(byte);
        };
        platform::AnsiLetters::Superscripts superscripts;
        switch (page) {
        case Page::Western1252: superscripts = {"\xB9", "\xB2", "\xB3"}; break;
        case Page::Central1250:
        case Page::Cyrillic1251: break;
        case Page::Utf8: superscripts = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"}; break;
        case Page::Japanese932:
            leadRange(0x81, 0x9F);
            leadRange(0xE0, 0xFC);
            break;
        case Page::Chinese936:
        case Page::Chinese950: leadRange(0x81, 0xFE); break;
        case Page::Korean949:
            leadRange(0x81, 0xFE);
            superscripts = {"\xA9\xF6", "\xA9\xF7", "\xA9\xF8"};
            break;
        }
        return {lead, superscripts};
    }
};
