// A rewrite replaces exactly one line and keeps every other line; on failure
// the settings file is untouched. No temporary file remains either way.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "settings/IniWrite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const short number = static_cast<short>(static_cast<std::int8_t>(input.Byte()));
    const std::size_t block = input.Byte() % 16 + 1;
    const int failAt = input.Byte() % 8;  // 0: nothing fails
    const std::string before(input.Rest());
    const std::string newLine = "StartUp = 1";

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.failAt = failAt;
    fs.files["C:\\D\\wexdur.ini"] = before;
    const auto lines = ReferenceLines(before);
    bool failed = false;
    try {
        ReplaceIniLine(fs, "C:\\D", number, newLine);
    } catch (const platform::Failure& failure) {
        failed = true;
        DUR_FUZZ_CHECK(failure.Number() != 0);
        DUR_FUZZ_CHECK(failure.Description().find("C:\\D\\wexdur.") != std::string::npos);
    }
    const std::string& after = fs.files.at("C:\\D\\wexdur.ini");
    // Only a removal that fails itself can leave the temporary file behind.
    DUR_FUZZ_CHECK(!fs.files.count("C:\\D\\wexdur.bak") || fs.removeFailed);
    DUR_FUZZ_CHECK(fs.openFiles == 0);
    if (failed) {
        DUR_FUZZ_CHECK(after == before);
        return 0;
    }
    DUR_FUZZ_CHECK(number >= 1);
    if (lines.empty()) {
        DUR_FUZZ_CHECK(after == before);
        return 0;
    }
    DUR_FUZZ_CHECK(static_cast<std::size_t>(number) <= lines.size());
    std::string expected;
    for (std::size_t i = 0; i < lines.size(); ++i)
        expected += (i + 1 == static_cast<std::size_t>(number) ? newLine : lines[i]) + "\r\n";
    DUR_FUZZ_CHECK(after == expected);
    return 0;
}
