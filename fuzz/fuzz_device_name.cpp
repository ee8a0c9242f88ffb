// IsDeviceName by letters of the ANSI code page. The first byte picks a test
// code page, the next two the shape of a device name built from the rest:
// - a device's name in any case of its ASCII letters, in any folder, with
//   blanks, an extension and colons after it, is a device;
// - the same name with one more letter or digit before the extension is not;
// - any name means the same in any folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakeCodePage.h"
#include "FuzzInput.h"
#include "LetterModel.h"
#include "platform/FileNames.h"

namespace {

using platform::AnsiLetters;

constexpr FakeCodePage::Page kPages[] = {
    FakeCodePage::Page::Western1252, FakeCodePage::Page::Central1250, FakeCodePage::Page::Utf8,
    FakeCodePage::Page::Japanese932, FakeCodePage::Page::Chinese936,  FakeCodePage::Page::Korean949,
    FakeCodePage::Page::Chinese950,
};

// Every device name with its digit, as the code page writes it.
std::vector<std::string> DeviceNames(const AnsiLetters& letters) {
    std::vector<std::string> names = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* port : {"COM", "LPT"}) {
        for (char digit = '1'; digit <= '9'; ++digit) names.push_back(port + std::string(1, digit));
        for (const std::string& digit : letters.SuperscriptDigits())
            if (!digit.empty()) names.push_back(port + digit);
    }
    return names;
}

// ASCII letters in lower case where the bits of `shape` say.
std::string InCase(std::string name, unsigned shape) {
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z' && ((shape >> (i % 8)) & 1u)) name[i] = static_cast<char>(name[i] + 32);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const AnsiLetters letters = FakeCodePage::LettersOf(kPages[input.Byte() % std::size(kPages)]);
    const unsigned shape = input.Byte();
    const unsigned pick = input.Byte();
    const std::string rest(input.Rest());
    const std::size_t cut = rest.empty() ? 0 : pick % (rest.size() + 1);
    const std::string folder = rest.substr(0, cut);
    const std::string other = rest.substr(cut);
    const bool otherSeparates = LastLetterOf(other, LetterStarts(other, letters), "\\/:") != std::string::npos;

    // Any text is read within bounds; a name means the same in any folder.
    (void)platform::IsDeviceName(rest, letters);
    const std::string inFolder = folder + "\\" + other;
    if (!folder.empty() && !EndsInLeadAlone(folder, letters) && !otherSeparates && !inFolder.starts_with("\\\\.\\") &&
        !other.starts_with("\\\\.\\"))
        DUR_FUZZ_CHECK(platform::IsDeviceName(inFolder, letters) == platform::IsDeviceName(other, letters));

    // A device's name, dressed: the rest is its folder and its extension.
    if (otherSeparates || EndsInLeadAlone(folder, letters) || EndsInLeadAlone(other, letters)) return 0;
    const std::vector<std::string> names = DeviceNames(letters);
    const std::string name = InCase(names[pick % names.size()], shape);
    const std::string in = folder.empty() ? "" : "C:\\" + folder + "\\";
    const std::string extension = (shape & 0x80u) ? "." + other : "";
    const std::string blanks((shape >> 5) & 3u, ' ');
    const std::string colon((shape >> 4) & 1u, ':');
    DUR_FUZZ_CHECK(platform::IsDeviceName(in + name + blanks + extension + colon, letters));
    // One more letter or digit makes another name ("COM10", "NULL").
    const char extra = "0aZ$"[shape & 3u];
    DUR_FUZZ_CHECK(!platform::IsDeviceName(in + name + extra + extension, letters));
    return 0;
}
