// The settings reader over text and over a file read in blocks of any size
// gives what the plain model of the scan gives, and a UTF-8 byte-order mark
// in front of the text changes nothing of what is read.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "ScanModel.h"
#include "settings/SettingsFile.h"

namespace {

bool Same(const SettingsFound& a, const SettingsFound& b) {
    return a.languagePack == b.languagePack && a.startUp == b.startUp;
}

SettingsFound FromText(const std::string& text) {
    TextLines lines(text);
    return ReadSettings(lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::size_t block = input.Byte() % 16 + 1;
    const std::string text(input.Rest());

    SettingsFound model;
    const SectionKey keys[] = {kLanguagePackKey, kStartUpKey};
    ReferenceScan(ReferenceLines(text), keys, [&](std::size_t i, const std::string& v, std::size_t) {
        if (i == 0) model.languagePack = v;
        if (i == 1) model.startUp = v != "0";
    });

    const SettingsFound fromText = FromText(text);
    DUR_FUZZ_CHECK(Same(fromText, model));

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.files["C:\\D\\wexdur.ini"] = text;
    DUR_FUZZ_CHECK(Same(SettingsFile(fs, "C:\\D").Read(), model));
    DUR_FUZZ_CHECK(fs.openFiles == 0);

    // The mark is skipped once, at the very start only.
    const std::string bom = "\xEF\xBB\xBF";
    if (!text.starts_with(bom)) DUR_FUZZ_CHECK(Same(FromText(bom + text), fromText));
    return 0;
}
