#pragma once
// Language packs: a text file named by "LanguagePack", relative to the
// program folder, whose sections replace built-in texts.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiLetters.h"
#include "platform/FileSystem.h"
#include "platform/FunctionRef.h"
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

// ScanFile for a table of `size` texts: entry i has the key keyOf(i), and
// its value found goes to textOf(i). A missing or unreadable file, or a name
// that is not a regular file, ends the scan quietly.
void ScanTextTable(platform::FileSystem& fs, const std::string& path, std::size_t size,
                   FunctionRef<SectionKey(std::size_t)> keyOf, FunctionRef<std::string&(std::size_t)> textOf);

// ScanTextTable for a table of TextKey: each found value is assigned to its
// text. The work is done once for every kind of texts, not per kind.
template <class Texts>
void ScanTexts(platform::FileSystem& fs, const std::string& path, std::span<const TextKey<Texts>> table, Texts& texts) {
    ScanTextTable(
        fs, path, table.size(),
        [&](std::size_t i) {
            return SectionKey{table[i].section, table[i].key};
        },
        [&](std::size_t i) -> std::string& { return texts.*(table[i].text); });
}
