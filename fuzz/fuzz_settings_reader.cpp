// The settings reader over text and over a file read in blocks of any size
// gives what the plain model of the scan gives.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "ScanModel.h"
#include "settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::size_t block = input.Byte() % 16 + 1;
    const std::string text(input.Rest());

    AgentSettings model{"-", false};
    const SectionKey keys[] = {{"[WEXdur]", "LanguagePack"}, {"[DURAgent]", "StartUp"}};
    ReferenceScan(ReferenceLines(text), keys, [&](std::size_t i, const std::string& v) {
        if (i == 0) model.LanguagePack = v;
        if (i == 1) model.startUp = v != "0";
    });

    AgentSettings fromText{"-", false};
    TextLines lines(text);
    ReadSettings(lines, fromText);
    DUR_FUZZ_CHECK(fromText.LanguagePack == model.LanguagePack && fromText.startUp == model.startUp);

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.files["C:\\D\\wexdur.ini"] = text;
    AgentSettings fromFile{"-", false};
    ZpracováníINI(fs, "C:\\D", fromFile);
    DUR_FUZZ_CHECK(fromFile.LanguagePack == model.LanguagePack && fromFile.startUp == model.startUp);
    DUR_FUZZ_CHECK(fs.openFiles == 0);
    return 0;
}
