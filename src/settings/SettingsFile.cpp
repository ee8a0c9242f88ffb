#include "settings/SettingsFile.h"

#include <array>

#include "settings/IniWrite.h"
#include "settings/LineReader.h"
#include "settings/SectionScan.h"
#include "settings/Text.h"

std::string SettingsPath(std::string_view programFolder) {
    return AddBackslash(programFolder) + std::string(kSettingsFileName);
}

std::string SettingsTempPath(std::string_view programFolder) {
    return AddBackslash(programFolder) + std::string(kSettingsTempName);
}

std::vector<std::string> DefaultSettingsLines(std::string_view programFolder) {
    return {
        "[WEXdur]",
        "Printhead = 1",
        "Sizehead = 1",
        "Paper = 2",
        "Tabs = 1",
        "Extrahead = 1",
        "Path = " + AddBackslash(programFolder) + "modules\\",
        "SortName = 0",
        "IconUse = 0",
        "LastChange = 0",
        "GraphicMenu = 1",
        "LanguagePack = Main",
        "MP3Player = -[0]-",
        "",
        "[DURAgent]",
        "StartUp = 0",
    };
}

bool ZkouškaINI(platform::FileSystem& fs, std::string_view programFolder) {
    const std::string path = SettingsPath(programFolder);
    {
        std::unique_ptr<platform::InputFile> file;
        if (fs.OpenForRead(path, file) != platform::error::kSuccess) return false;
    }
    std::uint64_t length = 0;
    if (fs.Length(path, length) != platform::error::kSuccess) return false;
    return length != 0;
}

void ZaložitINI(platform::FileSystem& fs, std::string_view programFolder) {
    const std::string path = SettingsPath(programFolder);
    // A file with data is never replaced by the defaults: the test before may
    // have failed only because another program held it for a moment.
    std::uint64_t length = 0;
    if (fs.Length(path, length) == platform::error::kSuccess && length != 0) {
        std::unique_ptr<platform::InputFile> file;
        if (const platform::ErrorCode code = fs.OpenForRead(path, file))
            throw platform::Failure(code, "Cannot read the settings file \"" + path +
                                              "\": " + platform::DescribeError(code) + ".");
        return;
    }
    WriteLinesReplacing(fs, path, SettingsTempPath(programFolder), DefaultSettingsLines(programFolder));
}

namespace {

enum SettingsKey : std::size_t { kLanguagePackKey, kStartUpKey };
constexpr std::array<SectionKey, 2> kSettingsKeys = {{
    {"[WEXdur]", "LanguagePack"},
    {"[DURAgent]", "StartUp"},
}};

}  // namespace

void ReadSettings(LineReader& lines, AgentSettings& settings) {
    ScanSections(lines, kSettingsKeys, [&](std::size_t key, const std::string& value) {
        if (key == kLanguagePackKey) settings.LanguagePack = value;
        if (key == kStartUpKey) settings.startUp = value != "0";
    });
}

void ZpracováníINI(platform::FileSystem& fs, std::string_view programFolder, AgentSettings& settings) {
    const std::string path = SettingsPath(programFolder);
    std::unique_ptr<platform::InputFile> file;
    if (fs.OpenForRead(path, file) != platform::error::kSuccess) return;
    FileLines lines(*file, path);
    ReadSettings(lines, settings);
}

void dosazení_neznámých(AgentSettings& settings) {
    if (settings.LanguagePack.empty()) settings.LanguagePack = "Main";
}
