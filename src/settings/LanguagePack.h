#pragma once
// Language packs: a text file named by "LanguagePack", relative to the
// program folder, whose sections replace built-in texts.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiLetters.h"
#include "platform/FileSystem.h"
#include "settings/SectionScan.h"

inline constexpr std::string_view kBuiltInLanguage = "Main";

// True when texts come from a language file (the pack is not exactly "Main").
inline bool UsesLanguageFile(std::string_view languagePack) { return languagePack != kBuiltInLanguage; }

// The pack joined to the program folder by AddBackslash with `letters`.
std::string LanguageFilePath(std::string_view programFolder, std::string_view languagePack,
                             const platform::AnsiLetters& letters = {});

// A key of a loader's table and the text it replaces.
template <class Texts>
struct TextKey {
    std::string_view section;
    std::string_view key;
    std::string Texts::*text;
};

// ScanFile for a table of TextKey: each found value is assigned to its text.
// A missing or unreadable file, or a name that is not a regular file, ends
// the scan quietly.
template <class Texts>
void ScanTexts(platform::FileSystem& fs, const std::string& path, std::span<const TextKey<Texts>> table, Texts& texts) {
    std::vector<SectionKey> keys;
    keys.reserve(table.size());
    for (const auto& k : table) keys.push_back({k.section, k.key});
    ScanFile(fs, path, keys, [&](std::size_t i, const std::string& value) { texts.*(table[i].text) = value; });
}
