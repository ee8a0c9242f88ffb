#include "settings/LanguagePack.h"

#include <array>

#include "settings/LineReader.h"
#include "settings/Text.h"

std::string LanguageFilePath(std::string_view programFolder, std::string_view languagePack) {
    return AddBackslash(programFolder) + std::string(languagePack);
}

void LookupLanguageFile(platform::FileSystem& fs, const std::string& path, std::span<const SectionKey> table,
                        const std::function<void(std::size_t, const std::string&)>& found) {
    std::unique_ptr<platform::InputFile> file;
    if (fs.OpenForRead(path, file) != platform::error::kSuccess) return;
    FileLines lines(*file, path);
    ScanSections(lines, table, found);
}

namespace {

using K = TextKey<MainWindowTexts>;
constexpr std::array<K, 12> kMainKeys = {{
    {"[Agent.Program]", "Menu11.Caption", &MainWindowTexts::runDur},
    {"[Agent.Program]", "Menu12.Caption", &MainWindowTexts::trayClose},
    {"[Agent.Program]", "Menu131.Caption", &MainWindowTexts::onStartup},
    {"[Agent.Program]", "Menu15.Caption", &MainWindowTexts::fce},
    {"[Agent.Program]", "Menu151.Caption", &MainWindowTexts::mp3Play},
    {"[Agent.Program]", "RunFunc.Text", &MainWindowTexts::runFuncText},
    {"[Main.Window]", "Menu11.Caption", &MainWindowTexts::nastav},
    {"[Main.Window]", "Menu3.Caption", &MainWindowTexts::oprog},
    {"[Main.Window]", "Menu31.Caption", &MainWindowTexts::credits},
    {"[Main.Window]", "Menu33.Caption", &MainWindowTexts::info},
    {"[MsgBox.Titles]", "Warning.Title", &MainWindowTexts::warningTitle},
    {"[MsgBox.Titles]", "Notice.Title", &MainWindowTexts::noticeTitle},
}};

}  // namespace

const std::span<const TextKey<MainWindowTexts>> kMainWindowKeys = kMainKeys;
