// A program folder that the ANSI code page cannot spell: the start is refused
// with one Unicode message before anything is read or written.
#include <gtest/gtest.h>

#include "FakeShellWorld.h"
#include "shell/ModulePath.h"

namespace {

// "日本" and "Łódź"; the ANSI code page 1252 gives "??" and its best fit "Lódz".
#define JAPANESE L"\u65E5\u672C"
#define LODZ L"\u0141\u00F3d\u017A"

TEST(ModulePath, OnlyAnExactlyEqualAnsiPathIsAccepted) {
    enum class Message { None, Folder, Name };
    const struct {
        const wchar_t* unicodePath;
        const wchar_t* ansiPath;
        Message message;
        const wchar_t* named;  // the folder or path the message names
    } cases[] = {
        {L"C:\\Program Files\\WEXdur\\DURAgent.exe", L"C:\\Program Files\\WEXdur\\DURAgent.exe", Message::None, L""},
        {L"C:\\" JAPANESE L"\\DURAgent.exe", L"C:\\??\\DURAgent.exe", Message::Folder, L"C:\\" JAPANESE},
        {L"D:\\Hudba\\" LODZ L"\\WEX\\DURAgent.exe", L"D:\\Hudba\\L\u00F3dz\\WEX\\DURAgent.exe", Message::Folder,
         L"D:\\Hudba\\" LODZ L"\\WEX"},
        {L"C:\\WEX\\Agent " JAPANESE L".exe", L"C:\\WEX\\Agent ??.exe", Message::Name,
         L"C:\\WEX\\Agent " JAPANESE L".exe"},
        {L"C:\\" JAPANESE L".exe", L"C:\\??.exe", Message::Name, L"C:\\" JAPANESE L".exe"},
        {L"C:\\" JAPANESE L"\\DURAgent.exe", L"C:\\?\\DURAgent.exe", Message::Folder, L"C:\\" JAPANESE},
        // A path that could not be read decides nothing.
        {L"", L"C:\\??\\DURAgent.exe", Message::None, L""},
        {L"C:\\" JAPANESE L"\\DURAgent.exe", L"", Message::None, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.ansiPath)));
        const auto message = UnspellablePathMessage(c.unicodePath, c.ansiPath);
        ASSERT_EQ(message.has_value(), c.message != Message::None);
        if (!message) continue;
        EXPECT_NE(message->find(L"\n\n" + std::wstring(c.named) + L"\n\n"), std::wstring::npos);
        EXPECT_NE(message->find(c.message == Message::Folder ? L"Move DURAgent" : L"Give it a name"),
                  std::wstring::npos);
    }
}

TEST(ModulePath, AStartFromAnUnspellableFolderShowsOneMessageAndWritesNothing) {
    for (const char* arguments : {"", "-startup"}) {
        SCOPED_TRACE(arguments);
        FakeShellWorld w("C:\\WEX\\??");
        w.process.unicodeModulePath = L"C:\\WEX\\" JAPANESE L"\\DURAgent.exe";
        w.process.ansiModulePathAsUnicode = L"C:\\WEX\\??\\DURAgent.exe";
        // A settings file that asks for a logon start: even so nothing is read.
        w.fs.files["C:\\WEX\\??\\wexdur.ini"] = FakeShellWorld::Text({"[DURAgent]", "StartUp = 1"});
        const auto filesBefore = w.fs.files;
        w.process.argumentText = arguments;

        const Základní::StartResult result = w.agent.Start();

        EXPECT_FALSE(result.running);
        EXPECT_NE(result.exitCode, 0);
        ASSERT_EQ(w.boxes.unicodeErrors.size(), 1u);
        EXPECT_EQ(w.boxes.unicodeErrors[0].title, L"DURAgent");
        EXPECT_NE(w.boxes.unicodeErrors[0].text.find(L"C:\\WEX\\" JAPANESE L"\n"), std::wstring::npos);
        EXPECT_TRUE(w.boxes.shown.empty());
        EXPECT_EQ(w.fs.files, filesBefore);
        EXPECT_EQ(w.RunValue(), "Error");
        EXPECT_TRUE(w.trayPlatform.calls.empty());
    }
}

}  // namespace
