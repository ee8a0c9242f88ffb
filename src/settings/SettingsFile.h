#pragma once
// The shared settings file "wexdur.ini" in the program folder.
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "settings/LineReader.h"

inline constexpr std::string_view kSettingsFileName = "wexdur.ini";
inline constexpr std::string_view kSettingsTempName = "wexdur.bak";
inline constexpr int kMp3PlayerLine = 13;
inline constexpr int kStartUpLine = 16;

std::string SettingsPath(std::string_view programFolder);
std::string SettingsTempPath(std::string_view programFolder);

// The 16 lines a new settings file gets, without line ends.
std::vector<std::string> DefaultSettingsLines(std::string_view programFolder);

// True when the settings file can be opened for reading and is not empty.
bool ZkouškaINI(platform::FileSystem& fs, std::string_view programFolder);

// Writes the default settings file over a missing or empty one. A file with
// data is kept: when it can be opened for reading nothing is written, else
// platform::Failure names the file and the cause. Throws platform::Failure
// naming the file on a failed write; the settings file keeps its old content.
void ZaložitINI(platform::FileSystem& fs, std::string_view programFolder);

// The two settings the agent reads. Values not found in the file keep what
// they hold.
struct AgentSettings {
    std::string LanguagePack;
    bool startUp = false;  // the check mark of "Launch on Startup"
};

// Reads "LanguagePack" of "[WEXdur]" and "StartUp" of "[DURAgent]" from text.
void ReadSettings(LineReader& lines, AgentSettings& settings);
// Opens the settings file and reads it; every failure ends quietly.
void ZpracováníINI(platform::FileSystem& fs, std::string_view programFolder, AgentSettings& settings);

// "Main" when the language pack is still empty.
void dosazení_neznámých(AgentSettings& settings);
