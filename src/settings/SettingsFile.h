#pragma once
// The shared settings file "wexdur.ini" in the program folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiLetters.h"
#include "platform/FileSystem.h"
#include "settings/IniWrite.h"
#include "settings/LineReader.h"
#include "settings/SectionScan.h"

inline constexpr std::string_view kSettingsFileName = "wexdur.ini";
inline constexpr std::string_view kSettingsTempName = "wexdur.bak";

// The keys the agent reads or rewrites; the two it rewrites with the lines
// where the default file has them. A line with a longer key, such as the main
// program's "MP3PlayerPath", is another key's: the rewrite leaves it alone,
// and so does the reader, so that what the agent shows after a rewrite is what
// a fresh read of the file gives.
inline constexpr SectionKey kLanguagePackKey = {"[WEXdur]", "LanguagePack", true};
inline constexpr SectionKey kMp3PlayerKey = {"[WEXdur]", "MP3Player", true};
inline constexpr SectionKey kStartUpKey = {"[DURAgent]", "StartUp", true};
inline constexpr RewrittenLine kMp3PlayerLine = {kMp3PlayerKey, 13};
inline constexpr RewrittenLine kStartUpLine = {kStartUpKey, 16};

// The paths and the default lines join names to the program folder by
// AddBackslash with the letters of the ANSI code page; without them, by a
// code page of one byte a letter.
std::string SettingsPath(std::string_view programFolder, const platform::AnsiLetters& letters = {});
std::string SettingsTempPath(std::string_view programFolder, const platform::AnsiLetters& letters = {});

// The 16 lines a new settings file gets, without line ends.
std::vector<std::string> DefaultSettingsLines(std::string_view programFolder,
                                              const platform::AnsiLetters& letters = {});

// The two settings the agent reads, as far as the file gives them.
struct SettingsFound {
    std::optional<std::string> languagePack;
    std::optional<bool> startUp;  // the check mark of "Launch on Startup"
};

// Reads "LanguagePack" of "[WEXdur]" and "StartUp" of "[DURAgent]" from text;
// any failure ends the read, what was found stays.
SettingsFound ReadSettings(LineReader& lines);

// "Main" when the language pack is still empty.
void dosazení_neznámých(std::string& languagePack);

// The settings file of one program folder: its paths are built once.
class SettingsFile {
public:
    SettingsFile(platform::FileSystem& fs, std::string_view programFolder, const platform::AnsiLetters& letters = {});

    const std::string& Path() const { return paths_.file; }
    const std::string& TempPath() const { return paths_.temp; }

    // True when the file can be opened for reading and is not empty.
    bool Test();
    // Writes the default lines where there is no file (the system says it is
    // not found) or an empty one. A file with data is kept; a file that
    // cannot be read, or whose length cannot be had, is reported as a
    // platform::Failure naming it, and kept. A failed write throws too; the
    // file then keeps its old content.
    void Create();
    // Reads the two settings; every failure ends the read quietly.
    SettingsFound Read();
    // ReplaceIniLine on this file.
    void ReplaceLine(const RewrittenLine& line, std::string_view newLine);

private:
    // True for no file or an empty one, which `facts` then describe (where
    // there is one); a file that cannot be read, or whose length cannot be
    // had, throws platform::Failure naming it.
    bool MissingOrEmpty(platform::FileFacts& facts);

    platform::FileSystem& fs_;
    std::string folder_;
    platform::AnsiLetters letters_;
    RewritePaths paths_;
};
