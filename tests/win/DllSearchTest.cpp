// The restriction of the DLL search: a DLL beside the program is found by
// name until the restriction holds, and not after.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"

namespace {

TEST(DllSearch, ARestrictedProgramDoesNotLoadADllFromItsOwnFolder) {
    TestFolder folder;
    const std::string child = folder.File("dll_search_child.exe");  // ASCII
    ASSERT_TRUE(CopyFileA((OwnFolder() + "\\dll_search_child.exe").c_str(), child.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((OwnFolder() + "\\durplanted.dll").c_str(), folder.File("durplanted.dll").c_str(), FALSE));
    const struct {
        const wchar_t* arguments;
        int exitCode;
    } cases[] = {
        {L"", 0},          // unrestricted, the program folder is searched
        {L"restrict", 1},  // restricted to the system folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.arguments)));
        EXPECT_EQ(RunAndWait(std::wstring(child.begin(), child.end()), c.arguments), c.exitCode);
    }
}

}  // namespace
