#include "settings/LanguagePack.h"

#include "settings/LineReader.h"
#include "settings/Text.h"

std::string LanguageFilePath(std::string_view programFolder, std::string_view languagePack,
                             const platform::AnsiLetters& letters) {
    return AddBackslash(programFolder, letters) + std::string(languagePack);
}

void LookupLanguageFile(platform::FileSystem& fs, const std::string& path, std::span<const SectionKey> table,
                        const std::function<void(std::size_t, const std::string&)>& found) {
    ScanFile(fs, path, table, found);
}
