// The ANSI code page under Wine, whose code page is 1252, and the code pages
// of Chinese, Japanese and Korean by number.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "FakeCodePage.h"
#include "platform/win32/Win32CodePage.h"

namespace {

using Page = FakeCodePage::Page;

TEST(Win32CodePage, LettersBecomeTheCodePagesBytesOrTheirBestFit) {
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are code page 1252's";
    const struct {
        const wchar_t* text;
        const char* ansi;
    } cases[] = {
        {L"K-J\u00F6"
         L"fol",
         "K-J\xF6"
         "fol"},
        {L"WinAmp", "WinAmp"},
        {L"", ""},
        {L"\u0141\u00F3d\u017A",
         "L\xF3"
         "dz"},                   // "Łódź": best fits for Ł and ź
        {L"\u65E5\u672C", "??"},  // Japanese: no fit at all
    };
    Win32CodePage codePage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ansi);
        EXPECT_EQ(codePage.ToAnsi(c.text), c.ansi);
    }
}

// The host tests' model of each code page is the system's: the same lead
// bytes, the same superscript digits, the same "ö" or its best fit.
TEST(Win32CodePage, TheTestsCodePageModelsAreTheSystemsOwn) {
    const struct {
        unsigned number;
        Page page;
    } cases[] = {
        {1252, Page::Western1252}, {1250, Page::Central1250}, {1251, Page::Cyrillic1251}, {CP_UTF8, Page::Utf8},
        {932, Page::Japanese932},  {936, Page::Chinese936},   {949, Page::Korean949},     {950, Page::Chinese950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const platform::AnsiLetters system = Win32CodePage(c.number).Letters();
        const platform::AnsiLetters model = FakeCodePage::LettersOf(c.page);
        for (int byte = 0; byte < 256; ++byte)
            EXPECT_EQ(system.IsLeadByte(static_cast<char>(byte)), model.IsLeadByte(static_cast<char>(byte))) << byte;
        EXPECT_EQ(system.SuperscriptDigits(), model.SuperscriptDigits());
        FakeCodePage fake(c.page);
        EXPECT_EQ(Win32CodePage(c.number).ToAnsi(L"K-J\u00F6"
                                                 L"fol"),
                  fake.ToAnsi(L"K-J\u00F6"
                              L"fol"));
    }
    EXPECT_EQ(Win32CodePage().Letters(), FakeCodePage::LettersOf(Page::Western1252));
}

// The letters are walked as CharPrevExA walks them.
TEST(Win32CodePage, TheLastLetterIsWhereCharPrevExAPutsIt) {
    const struct {
        unsigned number;
        Page page;
        std::string text;
    } cases[] = {
        {932, Page::Japanese932, "C:\\\x8B\x40\x94\x5C"},  // C:\機能
        {932, Page::Japanese932, "C:\\\x8B\x40\x94\x5C\\"},
        {932, Page::Japanese932, "a\\\x94"},  // a lead byte alone at the end
        {932, Page::Japanese932, "\x94\\\\"},
        {932, Page::Japanese932, "\xA0\\"},  // A0 begins no letter in 932
        {936, Page::Chinese936, "C:\\\xA0\x5C"},
        {949, Page::Korean949, "C:\\\x81\x41\\"},
        {950, Page::Chinese950, "C:\\\xB3\x5C\xA5\x5C"},  // C:\許功
        {1252, Page::Western1252, "C:\\\x94\x5C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << ": " << c.text);
        const char* end = c.text.c_str() + c.text.size();
        const char* last = CharPrevExA(static_cast<WORD>(c.number), c.text.c_str(), end, 0);
        EXPECT_EQ(FakeCodePage::LettersOf(c.page).LastLetter(c.text), static_cast<std::size_t>(last - c.text.c_str()));
    }
}

}  // namespace
