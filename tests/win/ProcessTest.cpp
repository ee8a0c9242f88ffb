// The process layer: the own version, and a child program that reports
// what the layer tells it about its own process.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>

#include "TestFolder.h"
#include "platform/CommandLine.h"
#include "platform/win32/Win32Process.h"

namespace {

TEST(Win32ProcessTest, OwnVersionIsReadFromTheVersionResource) {
    // The test program carries the file version 3.5.7.9.
    const platform::Version version = Win32Process().OwnVersion();
    EXPECT_EQ(version.major, 3);
    EXPECT_EQ(version.minor, 5);
    EXPECT_EQ(version.revision, 9);
}

// The system's code page spelling of a Unicode text; empty when it cannot spell it.
std::string Ansi(const std::wstring& text) {
    BOOL lossy = FALSE;
    const int size =
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy) return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), size, nullptr, nullptr);
    return ansi;
}

// Paths are the same name when the file system says so: ignoring the case of
// every letter the code page has, not only of A to Z.
TEST(Win32ProcessTest, SameAnsiPathIgnoresTheCaseOfEveryLetter) {
    const std::string upper = Ansi(L"C:\\\u00C4PPS\\DUR\u00C9Agent.exe");  // ÄPPS, DURÉAgent
    const std::string lower = Ansi(L"c:\\\u00E4pps\\dur\u00E9agent.EXE");
    if (upper.empty() || lower.empty()) GTEST_SKIP() << "the code page " << GetACP() << " has no \u00C4";
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {"C:\\Apps\\DURAgent.exe", "c:\\APPS\\duragent.EXE", true},
        {upper, lower, true},
        {upper, Ansi(L"C:\\APPS\\DUREAgent.exe"), false},  // a letter is not its unaccented one
        {"C:\\Apps\\DURAgent.exe", "C:\\Apps\\DURAgent.ex", false},
        {"", "", true},
        {"", "C:\\", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameAnsiPath(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameAnsiPath(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
    // The earlier agent's unquoted Run value, spelled in another case than the module's path.
    const auto asGiven = [](const std::string& path) { return path; };
    EXPECT_EQ(platform::ArgumentText(upper + " -startup", lower, asGiven, SameAnsiPath), "-startup");
}

struct ChildReport {
    std::string arguments, folder, name, show, workingFolder, processId;
};

// Waits until the child's report appears, or 30 s have passed.
bool WaitForReport(const std::string& path, ChildReport& report) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(50)) {
        if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        std::istringstream lines(ReadBytes(path));
        std::getline(lines, report.arguments);
        std::getline(lines, report.folder);
        std::getline(lines, report.name);
        std::getline(lines, report.show);
        std::getline(lines, report.workingFolder);
        std::getline(lines, report.processId);
        return true;
    }
    return false;
}

// Deletes a file that a child that is just ending may still hold.
void DeleteWhenFree(const std::string& path) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(50)) {
        if (DeleteFileA(path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return;
    }
    ADD_FAILURE() << "cannot delete " << path;
}

// Where the child at `program` writes its report.
std::string ReportOf(const std::string& program) { return program.substr(0, program.size() - 4) + ".report"; }

class Win32ProcessChildTest : public ::testing::Test {
protected:
    // Copies the child program to `path`.
    void PlaceChild(const std::string& path) {
        ASSERT_TRUE(CopyFileA((OwnFolder() + "\\win_child.exe").c_str(), path.c_str(), FALSE)) << path;
    }

    TestFolder folder_;
    Win32Process process_;
};

TEST_F(Win32ProcessChildTest, StartProgramStartsTheProgramShownNormallyInTheWorkingFolderGiven) {
    ASSERT_TRUE(CreateDirectoryA(folder_.File("WEX dur").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(folder_.File("work here").c_str(), nullptr));
    const std::string exe = folder_.File("WEX dur\\Child Prog.exe");
    PlaceChild(exe);
    // Not this test program's own working folder, nor the child's folder.
    char own[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, own);
    ASSERT_NE(folder_.File("work here"), own);
    std::uint32_t processId = 0;
    ASSERT_EQ(process_.StartProgram(exe, folder_.File("work here"), platform::kShowNormal, processId),
              platform::error::kSuccess);
    ChildReport report;
    ASSERT_TRUE(WaitForReport(folder_.File("WEX dur\\Child Prog.report"), report));
    EXPECT_EQ(report.processId, std::to_string(processId));
    EXPECT_EQ(report.arguments, "");
    EXPECT_EQ(report.folder, folder_.File("WEX dur"));
    EXPECT_EQ(report.name, "Child Prog");
    EXPECT_EQ(report.show, "1");
    EXPECT_EQ(report.workingFolder, folder_.File("work here"));
    DeleteWhenFree(exe);
}

TEST_F(Win32ProcessChildTest, StartProgramReportsAMissingProgram) {
    std::uint32_t processId = 0;
    EXPECT_EQ(process_.StartProgram(folder_.File("WEXdur.exe"), folder_.Path(), platform::kShowNormal, processId),
              platform::error::kFileNotFound);
    EXPECT_EQ(
        process_.StartProgram(folder_.File("missing\\WEXdur.exe"), folder_.Path(), platform::kShowNormal, processId),
        platform::error::kPathNotFound);
}

TEST_F(Win32ProcessChildTest, ArgumentTextIsWhatFollowsTheProgramPath) {
    const std::string exe = folder_.File("child.exe");
    PlaceChild(exe);
    // A folder with a blank, started as Windows starts an unquoted Run value.
    // (Wine puts such a path in quotes before the child sees its line.)
    ASSERT_TRUE(CreateDirectoryA(folder_.File("WEX dur").c_str(), nullptr));
    const std::string blankExe = folder_.File("WEX dur\\child.exe");
    PlaceChild(blankExe);
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(blankExe.c_str(), shortPath, MAX_PATH), 0u);
    ASSERT_EQ(std::string(shortPath).find(' '), std::string::npos) << shortPath;
    struct Case {
        const std::string& program;
        std::string commandLine;
        const char* arguments;
    };
    const Case cases[] = {
        {exe, '"' + exe + "\" -startup", "-startup"},
        {exe, '"' + exe + "\"   -startup  ", "-startup  "},
        {exe, '"' + exe + '"', ""},
        {exe, exe + " -startup", "-startup"},
        {blankExe, blankExe + " -startup", "-startup"},
        {blankExe, blankExe.substr(0, blankExe.size() - 4) + " -startup", "-startup"},
        {blankExe, std::string(shortPath) + " -startup", "-startup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        std::string commandLine = c.commandLine;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // No application name: Windows finds the program in the line itself.
        ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &started));
        WaitForSingleObject(started.hProcess, 30000);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        const std::string reportPath = ReportOf(c.program);
        ChildReport report;
        ASSERT_TRUE(WaitForReport(reportPath, report));
        EXPECT_EQ(report.arguments, c.arguments);
        EXPECT_EQ(report.show, "-1");  // no show state was passed
        DeleteFileA(reportPath.c_str());
    }
    DeleteWhenFree(blankExe);
}

TEST_F(Win32ProcessChildTest, ProgramFolderOfAProgramInARootFolderEndsWithABackslash) {
    const std::string base = "C:\\durchild-" + std::to_string(GetCurrentProcessId());
    PlaceChild(base + ".exe");
    std::uint32_t processId = 0;
    ASSERT_EQ(process_.StartProgram(base + ".exe", "C:\\", platform::kShowNormal, processId),
              platform::error::kSuccess);
    ChildReport report;
    const bool reported = WaitForReport(base + ".report", report);
    DeleteWhenFree(base + ".report");
    DeleteWhenFree(base + ".exe");
    ASSERT_TRUE(reported);
    EXPECT_EQ(report.folder, "C:\\");
    EXPECT_EQ(report.name, "durchild-" + std::to_string(GetCurrentProcessId()));
}

}  // namespace
