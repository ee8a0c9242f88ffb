// The command-line rules: the argument text after the program's own path,
// however the line spells that path, and the folder and name of a path.
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "platform/CommandLine.h"

namespace {

constexpr const char* kModule = "C:\\Program Files\\WEXdur\\DURAgent.exe";

// The files that exist, by every spelling with short names.
std::string LongPath(const std::string& path) {
    static const std::map<std::string, std::string> kShortNames = {
        {"C:\\PROGRA~1\\WEXdur\\DURAgent.exe", kModule},
        {"C:\\PROGRA~1\\WEXdur\\DURAGE~1.EXE", kModule},
        {"C:\\Program Files\\WEXdur\\DURAGE~1.EXE", kModule},
        {"C:\\A\\DURAGE~1.EXE", "C:\\A\\DURAgent.exe"},
    };
    const auto it = kShortNames.find(path);
    return it == kShortNames.end() ? path : it->second;
}

TEST(CommandLine, ArgumentTextFollowsTheProgramsOwnPath) {
    struct Case {
        const char* commandLine;
        const char* module;
        const char* arguments;
    };
    const Case cases[] = {
        // The earlier agent's Run value, as Windows starts it at logon.
        {"C:\\Program Files\\WEXdur\\DURAgent.exe -startup", kModule, "-startup"},
        {"c:\\program files\\wexdur\\duragent.EXE -startup", kModule, "-startup"},
        {"C:\\Program Files\\WEXdur\\DURAgent -startup", kModule, "-startup"},
        {"C:\\Program Files\\WEXdur\\DURAgent.exe \t -startup now", kModule, "-startup now"},
        {"C:\\Program Files\\WEXdur\\DURAgent.exe", kModule, ""},
        {"C:\\Program Files\\WEXdur\\DURAgent.exe   ", kModule, ""},
        {"C:\\Program Files\\WEXdur\\DURAgent.exe C:\\Program Files\\x", kModule, "C:\\Program Files\\x"},
        {"C:\\Program Files\\WEXdur\\DURAGE~1.EXE -startup", kModule, "-startup"},
        // The module's own path in short names.
        {"C:\\Program Files\\WEXdur\\DURAgent.exe -startup", "C:\\PROGRA~1\\WEXdur\\DURAgent.exe", "-startup"},
        // Short names.
        {"C:\\PROGRA~1\\WEXdur\\DURAgent.exe -startup", kModule, "-startup"},
        {"C:\\PROGRA~1\\WEXdur\\DURAGE~1.EXE -startup", kModule, "-startup"},
        {"C:\\A\\DURAGE~1.EXE -startup", "C:\\A\\DURAgent.exe", "-startup"},
        // Two blanks in a row inside the folder name.
        {"C:\\A  B\\agent.exe -startup", "C:\\A  B\\agent.exe", "-startup"},
        // Quoted: the quotes end the path.
        {"\"C:\\Program Files\\WEXdur\\DURAgent.exe\" -startup", kModule, "-startup"},
        {"\"C:\\Program Files\\WEXdur\\DURAgent.exe\"-startup", kModule, "-startup"},
        {"\"C:\\unterminated -startup", kModule, ""},
        // No text up to a blank names the module: the path ends at the first blank.
        {"C:\\Program Files\\WEXdur\\DURAgent.exe-startup", kModule, "Files\\WEXdur\\DURAgent.exe-startup"},
        {"C:\\Program Files\\Other\\DURAgent.exe -startup", kModule, "Files\\Other\\DURAgent.exe -startup"},
        {"C:\\Program Files\\WEXdur\\DURAgent.ex -startup", kModule, "Files\\WEXdur\\DURAgent.ex -startup"},
        {"DURAgent.exe \t  -startup now ", kModule, "-startup now "},
        {"C:\\Apps\\DURAgent.exe -startup", "C:\\Apps\\DURAgent.exe", "-startup"},
        {"C:\\Apps\\DURAgent.exe -startup", "", "-startup"},
        {"", kModule, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(platform::ArgumentText(c.commandLine, c.module, LongPath), c.arguments);
    }
}

// Letters outside A to Z are told apart by case only by the rule given: the
// system's, on Windows. Here a rule that takes byte 0xC4 (Ä in code page 1252)
// and 0xE4 (ä) for the same letter.
TEST(CommandLine, ArgumentTextComparesByTheCaseRuleGiven) {
    const auto samePath = [](std::string_view a, std::string_view b) {
        const auto fold = [](std::string_view text) {
            std::string folded(text);
            for (char& c : folded)
                if (c == '\xC4') c = '\xE4';
            return folded;
        };
        return platform::SameIgnoringAsciiCase(fold(a), fold(b));
    };
    const std::string line = "C:\\\xC4 Apps\\DURAgent.exe -startup";
    const std::string module = "c:\\\xE4 apps\\duragent.exe";
    EXPECT_EQ(platform::ArgumentText(line, module, LongPath, samePath), "-startup");
    // A to Z alone: no text names the module, so the path ends at the first blank.
    EXPECT_EQ(platform::ArgumentText(line, module, LongPath), "Apps\\DURAgent.exe -startup");
}

TEST(CommandLine, TextAfterAPathQuotedOrEndingAtTheFirstBlank) {
    struct Case {
        const char* commandLine;
        const char* arguments;
    };
    const Case cases[] = {
        {"C:\\Apps\\DURAgent.exe -startup", "-startup"},
        {"\"C:\\Program Files\\WEX\\DURAgent.exe\" -startup", "-startup"},
        {"\"C:\\Program Files\\WEX\\DURAgent.exe\"-startup", "-startup"},
        {"DURAgent.exe \t  -startup now ", "-startup now "},
        {"C:\\Apps\\DURAgent.exe", ""},
        {"\"C:\\Program Files\\DURAgent.exe\"", ""},
        {"C:\\Apps\\DURAgent.exe   ", ""},
        {"\"C:\\unterminated -startup", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(platform::TextAfterProgramPath(c.commandLine), c.arguments);
    }
}

TEST(CommandLine, FolderAndNameOfAProgramPath) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Program Files\\WEX\\DURAgent.exe", "C:\\Program Files\\WEX", "DURAgent"},
        {"C:\\DURAgent.exe", "C:\\", "DURAgent"},
        {"D:\\a.b\\agent", "D:\\a.b", "agent"},
        {"C:\\x\\agent.v2.exe", "C:\\x", "agent.v2"},
        {"\\\\server\\share\\DURAgent.exe", "\\\\server\\share", "DURAgent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::FolderOfPath(c.path, {}), c.folder);
        EXPECT_EQ(platform::NameWithoutExtension(c.path, {}), c.name);
    }
}

}  // namespace
