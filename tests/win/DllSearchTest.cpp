// The restriction of the DLL search: a DLL beside the program is found by
// name until the restriction holds, and not after.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestFolder.h"

namespace {

// Runs `program` with `arguments` and gives its exit code, or -1.
int RunAndWait(const std::string& program, const std::string& arguments) {
    std::string commandLine = '"' + program + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0 || !GetExitCodeProcess(started.hProcess, &code))
        code = static_cast<DWORD>(-1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}

TEST(DllSearch, ARestrictedProgramDoesNotLoadADllFromItsOwnFolder) {
    TestFolder folder;
    const std::string child = folder.File("dll_search_child.exe");
    ASSERT_TRUE(CopyFileA((OwnFolder() + "\\dll_search_child.exe").c_str(), child.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((OwnFolder() + "\\durplanted.dll").c_str(), folder.File("durplanted.dll").c_str(), FALSE));
    const struct {
        const char* arguments;
        int exitCode;
    } cases[] = {
        {"", 0},          // unrestricted, the program folder is searched
        {"restrict", 1},  // restricted to the system folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(RunAndWait(child, c.arguments), c.exitCode);
    }
}

}  // namespace
