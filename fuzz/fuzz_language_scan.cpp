// The main window's language scan gives what the plain model gives, and a
// text is only ever set from a line of the file.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "ScanModel.h"
#include "settings/LanguagePack.h"
#include "shell/MainWindowTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // From 1 to 16 bytes a read, so the line ends fall at different places across the fake file
    // system's reads.
    const std::size_t block = input.Byte() % 16 + 1;
    const std::string text(input.Rest());

    using Texts = std::array<std::string, kMainWindowKeys.size()>;
    Texts builtIn;
    for (std::size_t i = 0; i < builtIn.size(); ++i) builtIn[i] = std::string(BuiltInText(kMainWindowKeys[i]));
    std::vector<SectionKey> keys;
    for (const auto& k : kMainWindowKeys) keys.push_back(k.key);
    // Both the model and the real scan start from the built-in texts, so a key the file lacks
    // keeps its built-in text in each.
    Texts model = builtIn;
    // The model's line index is not needed here and is dropped.
    ReferenceScan(ReferenceLines(text), keys, [&](std::size_t i, const std::string& v, std::size_t) { model[i] = v; });

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.files["C:\\D\\pack"] = text;
    Texts texts = builtIn;
    ScanMainWindowTexts(fs, LanguageFilePath("C:\\D", "pack"),
                        [&](std::size_t i, const std::string& v) { texts[i] = v; });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        DUR_FUZZ_CHECK(texts[i] == model[i]);
        // A text that changed must be found somewhere in the file's bytes.
        DUR_FUZZ_CHECK(texts[i] == builtIn[i] || text.find(texts[i]) != std::string::npos);
    }
    // Every file the scan opened must be closed again.
    DUR_FUZZ_CHECK(fs.openFiles == 0);
    return 0;
}
