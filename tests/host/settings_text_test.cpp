/*
 * Checks the text helpers the settings reader uses: AddBackslash, ValueAfterEquals, and two
 * LineReader kinds. TextLines reads a string and FileLines reads an opened file. Each test walks a
 * table of inputs and expected outputs. The line table runs once on the text and again through
 * FakeFileSystem at several read block sizes, so a line end split between two reads must give the
 * same lines. The last test checks that reading past the end throws a failure that names the file.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeFileSystem.h"
#include "settings/LineReader.h"
#include "settings/Text.h"

// The cases show that a backslash is added only when the text does not already end in one. A
// trailing '/' does not count, so "dir/" gains one, and an empty path becomes a lone backslash.
TEST(AddBackslash, AppendsExactlyOneBackslash) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"C:\\Tools\\Agent", "C:\\Tools\\Agent\\"},
        {"D:\\", "D:\\"},
        {"", "\\"},
        {"a\\\\", "a\\\\"},
        {"dir/", "dir/\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(AddBackslash(c.in, {}), c.out) << c.in;
}

// The value starts two characters past the first '=', so "LanguagePack=Deutsch" loses its 'D'.
// Trailing blanks and later '=' signs stay in the value. The embedded NUL survives because both
// strings are built with explicit lengths.
TEST(ValueAfterEquals, TakesTheTextFromTheSecondCharacterAfterTheFirstEquals) {
    const struct {
        std::string line;
        std::string value;
    } cases[] = {
        {"LanguagePack = Main", "Main"},
        {"StartUp = 0", "0"},
        {"LanguagePack = ", ""},
        {"LanguagePack =", ""},
        {"LanguagePack=Deutsch", "eutsch"},
        {"Path = D:\\modules\\", "D:\\modules\\"},
        {"LanguagePack = Main ", "Main "},
        {"Key = a = b", "a = b"},
        {"NoEquals", "oEquals"},  // no "=": all but the first character
        {"", ""},
        {"=", ""},
        {std::string("K = a\0b", 7), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueAfterEquals(c.line), c.value) << c.line;
}

namespace {

// Checks AtEnd before every ReadLine, because a read past the end throws, as the last test shows.
std::vector<std::string> AllLines(LineReader& reader) {
    std::vector<std::string> lines;
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(LineReader, SplitsAtCrLfLoneLfAndLoneCrInTextAndInFilesOfAnyBlockSize) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
        {"\r\n", {""}},
        {"\r\r\r", {"", "", ""}},
        {"\n\n", {"", ""}},
        {"last line without end", {"last line without end"}},
        {std::string("nul\0byte\r\nx", 11), {std::string("nul\0byte", 8), "x"}},
    };
    for (const auto& c : cases) {
        TextLines text(c.text);
        EXPECT_EQ(AllLines(text), c.lines) << "text: " << c.text;
        // Small blocks split a CR LF pair between reads. For example, "a\r\nb\r\n" with block 2
        // arrives as "a\r", "\nb" and "\r\n", and must still give exactly "a" and "b" with no
        // extra empty line.
        for (std::size_t block : {1u, 2u, 3u, 7u, 4096u}) {
            FakeFileSystem fs;
            fs.readBlock = block;
            fs.files["f"] = c.text;
            std::unique_ptr<platform::InputFile> file;
            ASSERT_EQ(fs.OpenForRead("f", file), 0u);
            FileLines lines(*file, "f");
            EXPECT_EQ(AllLines(lines), c.lines) << "block " << block << ", text: " << c.text;
        }
    }
}

// After the only line is read, a second ReadLine must throw instead of returning an empty line.
// The failure must carry the end-of-file number and the path that was given to FileLines.
TEST(LineReader, ReadingPastTheEndFailsNamingTheFile) {
    FakeFileSystem fs;
    fs.files["C:\\x\\wexdur.ini"] = "one\r\n";
    std::unique_ptr<platform::InputFile> file;
    ASSERT_EQ(fs.OpenForRead("C:\\x\\wexdur.ini", file), 0u);
    FileLines lines(*file, "C:\\x\\wexdur.ini");
    std::string line;
    lines.ReadLine(line);
    try {
        lines.ReadLine(line);
        FAIL() << "read past the end succeeded";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Number(), platform::error::kHandleEof);
        EXPECT_NE(failure.Description().find("C:\\x\\wexdur.ini"), std::string::npos);
    }
}
