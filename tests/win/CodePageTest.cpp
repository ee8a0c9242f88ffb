// The ANSI code page under Wine, whose code page is 1252.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/Win32CodePage.h"

namespace {

TEST(Win32CodePage, LettersBecomeTheCodePagesBytesOrTheirBestFit) {
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are code page 1252's";
    const struct {
        const wchar_t* text;
        const char* ansi;
    } cases[] = {
        {L"K-J\u00F6" L"fol", "K-J\xF6" "fol"},
        {L"WinAmp", "WinAmp"},
        {L"", ""},
        {L"\u0141\u00F3d\u017A", "L\xF3" "dz"},  // "Łódź": best fits for Ł and ź
        {L"\u65E5\u672C", "??"},               // Japanese: no fit at all
    };
    Win32CodePage codePage;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ansi);
        EXPECT_EQ(codePage.ToAnsi(c.text), c.ansi);
    }
}

}  // namespace
