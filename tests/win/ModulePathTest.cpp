// The running program's path through the Unicode and the ANSI calls, from
// folders that code page 1252 (Wine's) can and cannot spell.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"

namespace {

// Widens byte by byte, so it keeps the letters only of ASCII text, such as the test folder's path;
// any letter outside ASCII in a folder name is written directly as a wide literal instead.
std::wstring Widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

TEST(Win32ModulePath, TheAnsiPathDiffersExactlyWhereTheCodePageLacksALetter) {
    // The expected ANSI spellings in the table are those of code page 1252; another code page
    // would replace or best-fit other letters.
    ASSERT_EQ(GetACP(), 1252u) << "the cases below are code page 1252's";
    const struct {
        const wchar_t* folder;
        const wchar_t* asAnsiSpellsIt;
    } cases[] = {
        {L"DUR Agent", L"DUR Agent"},
        {L"K-J\u00F6"
         L"fol",
         L"K-J\u00F6"
         L"fol"},                          // "ö" is in the code page
        {L"DUR \u65E5\u672C", L"DUR ??"},  // Japanese: "?"
        {L"\u0141\u00F3"
         L"d\u017A",
         L"L\u00F3"
         L"dz"},  // "Łódź": best fits
    };
    TestFolder folder;
    const std::wstring base = Widened(folder.Path());
    const std::string report = folder.File("report.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.folder)));
        const std::wstring child = base + L"\\" + c.folder + L"\\path_child.exe";
        ASSERT_TRUE(CreateDirectoryW((base + L"\\" + c.folder).c_str(), nullptr));
        ASSERT_TRUE(CopyFileW(Widened(OwnFolder() + "\\path_child.exe").c_str(), child.c_str(), FALSE));
        // The child is given the report's path, in quotes, as its argument and must exit with 0
        // before its report is read.
        ASSERT_EQ(RunAndWait(child, L"\"" + Widened(report) + L"\""), 0);
        const std::string bytes = ReadBytes(report);
        // The report is raw UTF-16 with no byte order mark; dividing by the size of wchar_t drops
        // an odd trailing byte.
        const std::wstring lines(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
        EXPECT_EQ(lines, child + L"\n" + base + L"\\" + c.asAnsiSpellsIt + L"\\path_child.exe\n");
        // The copied program goes first, since RemoveDirectoryW does not remove a folder that
        // still holds a file, and each case needs a fresh CreateDirectoryW.
        DeleteFileW(child.c_str());
        RemoveDirectoryW((base + L"\\" + c.folder).c_str());
    }
}

}  // namespace
