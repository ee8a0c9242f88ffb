/*
 * Builds the language file's path in the program folder, and runs ScanFile over a text table that
 * is given only by index callbacks.
 */
#include "settings/LanguagePack.h"

#include "settings/LineReader.h"
#include "settings/Text.h"

std::string LanguageFilePath(std::string_view programFolder, std::string_view languagePack,
                             const platform::AnsiLetters& letters) {
    return PathInFolder(programFolder, languagePack, letters);
}

void ScanTextTable(platform::FileSystem& fs, const std::string& path, std::size_t size,
                   FunctionRef<SectionKey(std::size_t)> keyOf, FunctionRef<std::string&(std::size_t)> textOf) {
    std::vector<SectionKey> keys;
    keys.reserve(size);
    for (std::size_t i = 0; i < size; ++i) keys.push_back(keyOf(i));
    // Each found value overwrites its text, so a key found twice keeps the value of its later
    // line.
    ScanFile(fs, path, keys, [&](std::size_t i, const std::string& value) { textOf(i) = value; });
}
