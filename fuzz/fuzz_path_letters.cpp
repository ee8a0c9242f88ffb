// AddBackslash and the folder and name split by letters of the ANSI code
// page. The first byte picks one of the test code pages; the rest is a path.
// Letters are taken as Windows takes them (CharNextExA): a lead byte and the
// byte after it are one letter.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakeCodePage.h"
#include "FuzzInput.h"
#include "LetterModel.h"
#include "platform/CommandLine.h"
#include "settings/Text.h"

namespace {

using platform::AnsiLetters;

constexpr FakeCodePage::Page kPages[] = {
    FakeCodePage::Page::Western1252, FakeCodePage::Page::Utf8,      FakeCodePage::Page::Japanese932,
    FakeCodePage::Page::Chinese936,  FakeCodePage::Page::Korean949, FakeCodePage::Page::Chinese950,
};

bool StartsALetter(const std::vector<std::size_t>& starts, std::size_t pos) {
    for (const std::size_t start : starts)
        if (start == pos) return true;
    return false;
}

void CheckAddBackslash(const std::string& text, const AnsiLetters& letters, const std::vector<std::size_t>& starts) {
    const std::string joined = AddBackslash(text, letters);
    DUR_FUZZ_CHECK(joined.starts_with(text) && joined.size() - text.size() <= 1);
    const bool endsInBackslash = !text.empty() && text.back() == '\\' && starts.back() == text.size() - 1;
    DUR_FUZZ_CHECK(endsInBackslash == (joined == text));
    // The "\" it ends with is a letter of its own, so a second call adds
    // none; unless the path ends in a lead byte alone, which the "\" then
    // completes into a letter.
    if (EndsInLeadAlone(text, letters)) return;
    DUR_FUZZ_CHECK(StartsALetter(LetterStarts(joined, letters), joined.size() - 1));
    DUR_FUZZ_CHECK(AddBackslash(joined, letters) == joined);
}

void CheckSplit(const std::string& path, const AnsiLetters& letters, const std::vector<std::size_t>& starts) {
    // The folder ends before the last "\" letter (keeping it on a drive's
    // root): the parts join to the path, whatever second bytes are "\".
    const std::string folder = platform::FolderOfPath(path, letters);
    const std::size_t slash = LastLetterOf(path, starts, "\\");
    if (slash == std::string::npos)
        DUR_FUZZ_CHECK(folder.empty());
    else
        DUR_FUZZ_CHECK(folder == path.substr(0, slash) ||
                       (slash == 2 && path[1] == ':' && folder == path.substr(0, 3)));

    // The name runs from after the last "\", "/" or ":" letter to the last
    // "." letter after it, or to the end.
    const std::string name = platform::NameWithoutExtension(path, letters);
    const std::size_t separator = LastLetterOf(path, starts, "\\/:");
    const std::size_t begin = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = LastLetterOf(path, starts, ".", begin);
    DUR_FUZZ_CHECK(name == path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const FakeCodePage::Page page = kPages[input.Byte() % std::size(kPages)];
    const AnsiLetters letters = FakeCodePage::LettersOf(page);
    const std::string path(input.Rest());
    const std::vector<std::size_t> starts = LetterStarts(path, letters);

    DUR_FUZZ_CHECK(letters.LastLetter(path) == (starts.empty() ? 0 : starts.back()));
    CheckAddBackslash(path, letters, starts);
    CheckSplit(path, letters, starts);
    return 0;
}
