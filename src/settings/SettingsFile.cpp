#include "settings/SettingsFile.h"

#include <array>

#include "settings/Held.h"
#include "settings/Text.h"

std::string SettingsPath(std::string_view programFolder, const platform::AnsiLetters& letters) {
    return AddBackslash(programFolder, letters) + std::string(kSettingsFileName);
}

std::string SettingsTempPath(std::string_view programFolder, const platform::AnsiLetters& letters) {
    return AddBackslash(programFolder, letters) + std::string(kSettingsTempName);
}

std::vector<std::string> DefaultSettingsLines(std::string_view programFolder, const platform::AnsiLetters& letters) {
    return {
        "[WEXdur]",
        "Printhead = 1",
        "Sizehead = 1",
        "Paper = 2",
        "Tabs = 1",
        "Extrahead = 1",
        "Path = " + AddBackslash(programFolder, letters) + "modules\\",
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

namespace {

enum SettingsKey : std::size_t { kLanguagePackIndex, kStartUpIndex };
constexpr std::array<SectionKey, 2> kSettingsKeys = {kLanguagePackKey, kStartUpKey};

void Apply(SettingsFound& settings, std::size_t key, const std::string& value) {
    if (key == kLanguagePackIndex) settings.languagePack = value;
    if (key == kStartUpIndex) settings.startUp = value != "0";
}

}  // namespace

SettingsFound ReadSettings(LineReader& lines) {
    SettingsFound found;
    ScanSections(lines, kSettingsKeys, [&](std::size_t key, const std::string& value) { Apply(found, key, value); });
    return found;
}

void dosazení_neznámých(std::string& languagePack) {
    if (languagePack.empty()) languagePack = "Main";
}

SettingsFile::SettingsFile(platform::FileSystem& fs, std::string_view programFolder,
                           const platform::AnsiLetters& letters)
    : fs_(fs),
      folder_(programFolder),
      letters_(letters),
      paths_{SettingsPath(programFolder, letters), SettingsTempPath(programFolder, letters)} {}

bool SettingsFile::Test() {
    {
        std::unique_ptr<platform::InputFile> file;
        if (WhileHeld(fs_, [&] { return fs_.OpenForRead(Path(), file); }) != platform::error::kSuccess) return false;
    }
    std::uint64_t length = 0;
    if (fs_.Length(Path(), length) != platform::error::kSuccess) return false;
    return length != 0;
}

void SettingsFile::Create() {
    // Only a file that is not there, or empty, gets the defaults: the test
    // before may have failed only because the file could not be read for a
    // moment (access denied, a network error, another program's lock), and
    // the user's settings must not be lost. A file held at the move may be
    // being written: it is looked at again before the defaults are tried again.
    platform::ErrorCode code = platform::error::kSuccess;
    for (int held = 0;;) {
        std::uint64_t length = 0;
        code = fs_.Length(Path(), length);
        const bool missing = code == platform::error::kFileNotFound || (code == platform::error::kSuccess && length == 0);
        if (!missing) break;
        if (WriteLinesReplacing(fs_, paths_, DefaultSettingsLines(folder_, letters_))) return;
        PauseWhileHeldAtTheMove(fs_, held, Path());
    }
    if (code != platform::error::kSuccess) throw platform::Failure::CannotRead(code, Path());
    std::unique_ptr<platform::InputFile> file;
    if (const platform::ErrorCode open = WhileHeld(fs_, [&] { return fs_.OpenForRead(Path(), file); }))
        throw platform::Failure::CannotRead(open, Path());
}

SettingsFound SettingsFile::Read() {
    SettingsFound found;
    ScanFile(fs_, Path(), kSettingsKeys, [&](std::size_t key, const std::string& value) { Apply(found, key, value); });
    return found;
}

void SettingsFile::ReplaceLine(const RewrittenLine& line, std::string_view newLine) {
    ReplaceIniLine(fs_, paths_, line, newLine, kSettingsKeys);
}
