#include "settings/SettingsFile.h"

#include <array>
#include <iterator>

#include "settings/Held.h"
#include "settings/Text.h"

std::string SettingsPath(std::string_view programFolder, const platform::AnsiLetters& letters) {
    return PathInFolder(programFolder, kSettingsFileName, letters);
}

std::string SettingsTempPath(std::string_view programFolder, const platform::AnsiLetters& letters) {
    return PathInFolder(programFolder, kSettingsTempName, letters);
}

std::vector<std::string> DefaultSettingsLines(std::string_view programFolder, const platform::AnsiLetters& letters) {
    // As a table, the lines cost the program their text and one loop.
    static constexpr std::string_view kLines[] = {
        "[WEXdur]",          "Printhead = 1",
        "Sizehead = 1",      "Paper = 2",
        "Tabs = 1",          "Extrahead = 1",
        "Path = ",           "SortName = 0",
        "IconUse = 0",       "LastChange = 0",
        "GraphicMenu = 1",   "LanguagePack = Main",
        "MP3Player = -[0]-", "",
        "[DURAgent]",        "StartUp = 0",
    };
    constexpr std::size_t kPathLine = 6;  // the modules folder, in the program folder
    std::vector<std::string> lines(std::begin(kLines), std::end(kLines));
    lines[kPathLine].append(PathInFolder(programFolder, "modules\\", letters));
    return lines;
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
    : fs_(fs), folder_(programFolder), letters_(letters), paths_{SettingsPath(programFolder, letters),
                                                                 SettingsTempPath(programFolder, letters), letters} {}

bool SettingsFile::Test() {
    std::unique_ptr<platform::InputFile> file;
    if (WhileHeld(fs_, [&] { return fs_.OpenForRead(Path(), file); }) != platform::error::kSuccess) return false;
    // The length of the file opened, not of its name: a symbolic link's name has none.
    platform::FileFacts facts;
    return file->Describe(facts) == platform::error::kSuccess && facts.length != 0;
}

bool SettingsFile::MissingOrEmpty(platform::FileFacts& facts) {
    std::unique_ptr<platform::InputFile> file;
    const platform::ErrorCode open = WhileHeld(fs_, [&] { return fs_.OpenForRead(Path(), file); });
    if (open == platform::error::kFileNotFound) return true;
    if (open != platform::error::kSuccess) throw platform::Failure::CannotRead(open, Path());
    if (const platform::ErrorCode code = file->Describe(facts)) throw platform::Failure::CannotRead(code, Path());
    return facts.length == 0;
}

void SettingsFile::Create() {
    // Only a file that is not there, or empty, gets the defaults: the test
    // before may have failed only because the file could not be read for a
    // moment (access denied, a network error, another program's lock), and
    // the user's settings must not be lost. The file is looked at once more
    // while it is held, so that no other program fills it unnoticed before the
    // move; a file held at the move may be being written, and one made
    // meanwhile has content of its own: it is all looked at again.
    // Through a symbolic link the file it leads to gets the defaults, and the
    // link stays; an empty file with a second hard-linked name is not parted
    // from it.
    for (int held = 0;;) {
        platform::FileFacts facts;
        if (!MissingOrEmpty(facts)) return;
        if (facts.names > 1) throw platform::Failure::CannotReplace(platform::error::kNotSupported, Path());
        const RewritePaths paths = Followed(paths_, facts);
        FileReplacement replacement(fs_, paths);
        std::unique_ptr<platform::InputFile> file;
        const platform::ErrorCode code = OpenToReplace(fs_, paths.file, file);
        if (code != platform::error::kSuccess && code != platform::error::kFileNotFound)
            throw platform::Failure::CannotRead(code, paths.file);
        if (file) {
            platform::FileFacts now;
            if (const platform::ErrorCode described = file->Describe(now))
                throw platform::Failure::CannotRead(described, paths.file);
            if (now.length != 0 || now.names > 1 || Followed(paths, now).file != paths.file) continue;
        }
        try {
            for (const auto& line : DefaultSettingsLines(folder_, letters_)) replacement.WriteLine(line);
            if (replacement.MoveOver(std::move(file))) return;
        } catch (...) {
            RethrowAsFailure(
                [&](platform::ErrorCode failure) { return platform::Failure::CannotWrite(failure, paths.temp); });
        }
        PauseWhileHeldAtTheMove(fs_, held, Path());
    }
}

SettingsFound SettingsFile::Read() {
    SettingsFound found;
    ScanFile(fs_, Path(), kSettingsKeys, [&](std::size_t key, const std::string& value) { Apply(found, key, value); });
    return found;
}

void SettingsFile::ReplaceLine(const RewrittenLine& line, std::string_view newLine) {
    ReplaceIniLine(fs_, paths_, line, newLine, kSettingsKeys);
}
