#include "settings/LanguagePack.h"

#include "settings/LineReader.h"
#include "settings/Text.h"

std::string LanguageFilePath(std::string_view programFolder, std::string_view languagePack,
                             const platform::AnsiLetters& letters) {
    return AddBackslash(programFolder, letters) + std::string(languagePack);
}
