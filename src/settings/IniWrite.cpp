#include "settings/IniWrite.h"

#include <span>
#include <vector>

#include "settings/Held.h"
#include "settings/LineReader.h"

using platform::ErrorCode;
using platform::Failure;

namespace {

constexpr ErrorCode kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
// A file that another program changes between the search for the key and the
// copy is read again, a few times.
constexpr int kChangedTries = 3;

// The lines of a reader, counted.
class NumberedLines final : public LineReader {
public:
    explicit NumberedLines(LineReader& lines) : lines_(lines) {}
    bool AtEnd() override { return lines_.AtEnd(); }
    void ReadLine(std::string& line) override {
        lines_.ReadLine(line);
        ++number_;
    }
    // The number of the line read last; 0 before the first.
    std::size_t Number() const { return number_; }

private:
    LineReader& lines_;
    std::size_t number_ = 0;
};

std::unique_ptr<platform::InputFile> OpenToRead(platform::FileSystem& fs, const std::string& path) {
    std::unique_ptr<platform::InputFile> in;
    if (const ErrorCode code = WhileHeld(fs, [&] { return fs.OpenForRead(path, in); }))
        throw Failure::CannotRead(code, path);
    return in;
}

// The number of the last line that the reader would take the table's last
// key from, scanning `lines`, which `numbered` counts; 0 when there is none.
std::size_t ReaderKeyLine(LineReader& lines, const NumberedLines& numbered, std::span<const SectionKey> table) {
    std::size_t keyLine = 0;
    ScanLines(lines, table, [&](std::size_t index, const std::string&) {
        if (index == table.size() - 1) keyLine = numbered.Number();
    });
    return keyLine;
}

// The number of the line from which a reader takes the table's last key: the
// file is read as every reader reads it, and the last matching line wins;
// `facts` describe the file. Fails when the file is empty or has no such line.
std::size_t KeyLine(platform::FileSystem& fs, const std::string& path, const RewrittenLine& line,
                    std::span<const SectionKey> table, platform::FileFacts& facts) {
    std::size_t keyLine = 0;
    std::size_t lines = 0;
    try {
        auto in = OpenToRead(fs, path);
        if (const ErrorCode code = in->Describe(facts)) throw Failure::CannotRead(code, path);
        FileLines file(*in, path);
        NumberedLines numbered(file);
        keyLine = ReaderKeyLine(numbered, numbered, table);
        lines = numbered.Number();
    } catch (...) {
        RethrowAsFailure([&](ErrorCode code) { return Failure::CannotRewriteLine(code, line.number, path); });
    }
    if (lines == 0)
        throw Failure::CannotRewriteLine(platform::error::kHandleEof, line.number, path, "the file is empty");
    if (keyLine == 0) {
        std::string cause = "the file has no \"";
        cause.append(line.key.key).append("\" line in its \"").append(line.key.section).append("\" section");
        throw Failure::CannotRewriteLine(platform::error::kNotFound, line.number, path, cause);
    }
    return keyLine;
}

// Lines read from a file and written to its replacement as they are read,
// every line end made CR LF, one line given anew.
class CopiedLines final : public LineReader {
public:
    CopiedLines(NumberedLines& lines, FileReplacement& replacement, std::size_t target, std::string_view newLine)
        : lines_(lines), replacement_(replacement), target_(target), newLine_(newLine) {}
    bool AtEnd() override { return lines_.AtEnd(); }
    void ReadLine(std::string& line) override {
        lines_.ReadLine(line);
        replacement_.WriteLine(lines_.Number() == target_ ? newLine_ : std::string_view(line));
    }

private:
    NumberedLines& lines_;
    FileReplacement& replacement_;
    std::size_t target_;
    std::string_view newLine_;
};

enum class Copied { kReplaced, kChanged, kHeld };

// Writes the file to its replacement with line `target` given as `newLine`,
// and moves it over the file, which no other program may write meanwhile. The copy is scanned as the reader scans it: if
// another program changed the file since `target` was found, so that the
// reader would now take the key from another line, nothing is replaced
// (kChanged); nor is it when another program holds the file at the move
// (kHeld). The temporary file is gone unless the file was replaced.
Copied CopyReplacingLine(platform::FileSystem& fs, const RewritePaths& paths, const RewrittenLine& line,
                         std::size_t target, std::string_view newLine, std::span<const SectionKey> table) {
    // The temporary file first: a second agent waits there. Then the file is
    // held, so that no other program writes it from this read to the move.
    FileReplacement replacement(fs, paths);
    std::unique_ptr<platform::InputFile> in;
    if (const ErrorCode code = OpenToReplace(fs, paths.file, in)) throw Failure::CannotRead(code, paths.file);
    // A link that leads elsewhere now, or a second name made meanwhile: all again.
    platform::FileFacts facts;
    if (const ErrorCode code = in->Describe(facts)) throw Failure::CannotRead(code, paths.file);
    if (facts.names > 1 || Followed(paths, facts).file != paths.file) return Copied::kChanged;
    try {
        FileLines lines(*in, paths.file);
        NumberedLines numbered(lines);
        CopiedLines copied(numbered, replacement, target, newLine);
        if (ReaderKeyLine(copied, numbered, table) != target) return Copied::kChanged;
        return replacement.MoveOver(std::move(in)) ? Copied::kReplaced : Copied::kHeld;
    } catch (...) {
        RethrowAsFailure([&](ErrorCode code) { return Failure::CannotRewriteLine(code, line.number, paths.file); });
    }
}

}  // namespace

void ReplaceIniLine(platform::FileSystem& fs, const RewritePaths& paths, const RewrittenLine& line,
                    std::string_view newLine, std::span<const SectionKey> readerKeys) {
    if (line.number < 1)
        throw Failure::CannotRewriteLine(kInvalidParameter, line.number, paths.file, "lines are counted from 1");
    std::vector<SectionKey> table(readerKeys.begin(), readerKeys.end());
    table.push_back(line.key);
    // A held file is waited for and then read again from the start, since the
    // program that held it may have written it.
    int changed = 0;
    int held = 0;
    for (;;) {
        platform::FileFacts facts;
        const std::size_t target = KeyLine(fs, paths.file, line, table, facts);
        // A second hard-linked name would keep the old content after the move.
        if (facts.names > 1)
            throw Failure::CannotRewriteLine(platform::error::kNotSupported, line.number, paths.file,
                                             "the file has a second name (a hard link), which a rewrite would part "
                                             "from it");
        // Through a symbolic link, the file it leads to is rewritten; the link stays.
        switch (CopyReplacingLine(fs, Followed(paths, facts), line, target, newLine, table)) {
        case Copied::kReplaced: return;
        case Copied::kChanged:
            if (++changed == kChangedTries)
                throw Failure::CannotRewriteLine(platform::error::kSharingViolation, line.number, paths.file,
                                                 "another program keeps changing the file");
            break;
        case Copied::kHeld: PauseWhileHeldAtTheMove(fs, held, paths.file); break;
        }
    }
}
