// The main window's language lookup gives what the plain model gives, and a
// text is only ever set from a line of the file.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "ScanModel.h"
#include "settings/LanguagePack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::size_t block = input.Byte() % 16 + 1;
    const std::string text(input.Rest());

    std::vector<SectionKey> keys;
    for (const auto& k : kMainWindowKeys) keys.push_back({k.section, k.key});
    MainWindowTexts model;
    ReferenceScan(ReferenceLines(text), keys,
                  [&](std::size_t i, const std::string& v) { model.*(kMainWindowKeys[i].text) = v; });

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.files["C:\\D\\pack"] = text;
    MainWindowTexts texts;
    LookupTexts(fs, LanguageFilePath("C:\\D", "pack"), kMainWindowKeys, texts);
    const MainWindowTexts builtIn;
    for (const auto& k : kMainWindowKeys) {
        DUR_FUZZ_CHECK(texts.*(k.text) == model.*(k.text));
        DUR_FUZZ_CHECK(texts.*(k.text) == builtIn.*(k.text) || text.find(texts.*(k.text)) != std::string::npos);
    }
    DUR_FUZZ_CHECK(fs.openFiles == 0);
    return 0;
}
