// A rewrite replaces exactly the line from which the settings reader takes
// the key (the last matching one) and keeps every other line; a file that is
// empty or has no such line fails, as does any failing operation, and then
// the settings file is untouched. No temporary file remains either way.
// When another program writes the file (the text after a 0xFF byte is what it
// writes), between the search for the key and the copy or while it holds the
// file as the agent moves its copy over it, all of this holds for what it
// wrote.
#include <cstdio>
#include <cstdlib>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "ScanModel.h"
#include "settings/SettingsFile.h"

namespace {

// The index of the reader's line for the key (the last match), or the
// number of lines when there is none.
std::size_t ReferenceKeyLine(const std::vector<std::string>& lines, const SectionKey& key) {
    std::size_t keyLine = lines.size();
    const SectionKey table[] = {kLanguagePackKey, kStartUpKey, key};
    ReferenceScan(lines, table, [&](std::size_t i, const std::string&, std::size_t line) {
        if (i == 2) keyLine = line;
    });
    return keyLine;
}

// One rewrite in which operation `failAt` fails (0: none), its properties
// checked; gives the number of operations it made.
int Rewrite(short number, std::size_t block, int failAt, std::uint8_t flags, std::string_view rest) {
    const bool player = flags & 1;
    const bool writesWhileHeld = flags & 2;  // else between the search and the copy
    const std::size_t separator = rest.find('\xFF');
    const std::string before(rest.substr(0, separator));
    const SectionKey key = player ? kMp3PlayerKey : kStartUpKey;
    const std::string newLine = player ? "MP3Player = WinAmp" : "StartUp = 1";
    const std::string ini = "C:\\D\\wexdur.ini";

    FakeFileSystem fs;
    fs.readBlock = block;
    fs.failAt = failAt;
    fs.files[ini] = before;
    std::string current = before;  // what the file held when it was last opened or written
    int opens = 0;
    const bool writes = separator != std::string_view::npos;
    fs.onOpenForRead = [&](const std::string& path) {
        if (path != ini) return;
        if (++opens == 2 && writes && !writesWhileHeld) fs.files[ini] = std::string(rest.substr(separator + 1));
        current = fs.files[ini];
    };
    int moves = 0;
    fs.onReplace = [&](const std::string& target) {
        if (target == ini && ++moves == 1 && writes && writesWhileHeld) fs.locked.insert(ini);
    };
    fs.onPause = [&] {
        if (!fs.locked.count(ini)) return;
        fs.files[ini] = current = std::string(rest.substr(separator + 1));
        fs.locked.clear();
    };
    bool failed = false;
    try {
        SettingsFile(fs, "C:\\D").ReplaceLine(RewrittenLine{key, number}, newLine);
    } catch (const platform::Failure& failure) {
        failed = true;
        DUR_FUZZ_CHECK(failure.Number() != 0);
        DUR_FUZZ_CHECK(failure.Description().find("C:\\D\\wexdur.") != std::string::npos);
    }
    const auto lines = ReferenceLines(current);
    const std::size_t keyLine = ReferenceKeyLine(lines, key);
    // Nothing injected failed: the file has no such key, or the number is not a line number.
    if (failed && (fs.operations < failAt || failAt == 0)) DUR_FUZZ_CHECK(keyLine == lines.size() || number < 1);
    const std::string& after = fs.files.at(ini);
    // Only a removal that fails itself can leave the temporary file behind.
    DUR_FUZZ_CHECK(!fs.files.count("C:\\D\\wexdur.bak") || fs.removeFailed);
    DUR_FUZZ_CHECK(fs.openFiles == 0);
    if (failed) {
        DUR_FUZZ_CHECK(after == current);
        return fs.operations;
    }
    DUR_FUZZ_CHECK(number >= 1 && keyLine < lines.size());
    std::string expected;
    for (std::size_t i = 0; i < lines.size(); ++i) expected += (i == keyLine ? newLine : lines[i]) + "\r\n";
    DUR_FUZZ_CHECK(after == expected);
    return fs.operations;
}

}  // namespace

// The rewrite runs once with nothing failing, which counts its operations;
// then, unless the failure byte is 0, again with the operation that the byte
// picks out of them failing, so that a failure can come at any step.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const short number = static_cast<short>(static_cast<std::int8_t>(input.Byte()));
    const std::size_t block = input.Byte() % 16 + 1;
    const int failure = input.Byte();
    const std::uint8_t flags = input.Byte();
    const std::string_view rest = input.Rest();
    const int operations = Rewrite(number, block, 0, flags, rest);
    if (failure != 0) Rewrite(number, block, 1 + (failure - 1) * operations / 255, flags, rest);
    return 0;
}
