/*
 * Hands the language-file scanner the section keys of kMainWindowKeys, copied at compile time so
 * that each key's index equals its table row, and `found` receives row indexes.
 */
#include "shell/MainWindowTexts.h"

#include "settings/LanguagePack.h"

namespace {

using SectionKeys = std::array<SectionKey, kMainWindowKeyCount>;

constexpr SectionKeys KeysOfTheTable() {
    SectionKeys keys{};
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = kMainWindowKeys[i].key;
    return keys;
}
constexpr SectionKeys kSectionKeys = KeysOfTheTable();

}  // namespace

void ScanMainWindowTexts(platform::FileSystem& fs, const std::string& path,
                         FunctionRef<void(std::size_t, const std::string&)> found) {
    ScanFile(fs, path, kSectionKeys, found);
}
