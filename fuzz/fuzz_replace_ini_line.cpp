// A rewrite replaces exactly the line from which the settings reader takes
// the key (the last matching one) and keeps every other line; a file that is
// empty or has no such line fails, as does any failing operation, and then
// the settings file is untouched. No temporary file remains either way.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "ScanModel.h"
#include "settings/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const short number = static_cast<short>(static_cast<std::int8_t>(input.Byte()));
    const std::size_t block = input.Byte() % 16 + 1;
    const int failAt = input.Byte() % 8;  // 0: nothing fails
    const bool player = input.Byte() & 1;
    const std::string before(input.Rest());
    const SectionKey key = player ? kMp3PlayerKey : kStartUpKey;
    const std::string newLine = player ? "MP3Player = WinAmp" : "StartUp = 1";

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.failAt = failAt;
    fs.files["C:\\D\\wexdur.ini"] = before;
    const auto lines = ReferenceLines(before);
    // The reader's line for the key: the last match, as the reader reads it.
    std::size_t keyLine = lines.size();  // none
    const SectionKey table[] = {kLanguagePackKey, kStartUpKey, key};
    ReferenceScan(lines, table, [&](std::size_t i, const std::string&, std::size_t line) {
        if (i == 2) keyLine = line;
    });
    bool failed = false;
    try {
        SettingsFile(fs, "C:\\D").ReplaceLine(number, newLine, key);
    } catch (const platform::Failure& failure) {
        failed = true;
        DUR_FUZZ_CHECK(failure.Number() != 0);
        DUR_FUZZ_CHECK(failure.Description().find("C:\\D\\wexdur.") != std::string::npos);
        // Nothing injected failed: the file has no such key, or the number is not a line number.
        if (fs.operations < failAt || failAt == 0)
            DUR_FUZZ_CHECK(keyLine == lines.size() || number < 1);
    }
    const std::string& after = fs.files.at("C:\\D\\wexdur.ini");
    // Only a removal that fails itself can leave the temporary file behind.
    DUR_FUZZ_CHECK(!fs.files.count("C:\\D\\wexdur.bak") || fs.removeFailed);
    DUR_FUZZ_CHECK(fs.openFiles == 0);
    if (failed) {
        DUR_FUZZ_CHECK(after == before);
        return 0;
    }
    DUR_FUZZ_CHECK(number >= 1 && keyLine < lines.size());
    std::string expected;
    for (std::size_t i = 0; i < lines.size(); ++i) expected += (i == keyLine ? newLine : lines[i]) + "\r\n";
    DUR_FUZZ_CHECK(after == expected);
    return 0;
}
