#include "settings/IniWrite.h"

#include <functional>
#include <new>
#include <span>
#include <stdexcept>

#include "settings/Held.h"
#include "settings/LineReader.h"

using platform::ErrorCode;
using platform::Failure;

namespace {

constexpr ErrorCode kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
// A file that another program changes between the search for the key and the
// copy is read again, a few times.
constexpr int kChangedTries = 3;

constexpr std::size_t kFlushSize = std::size_t{64} * 1024;

// Lines written in blocks; every line ends with CR LF.
class LineWriter {
public:
    LineWriter(platform::OutputFile& file, const std::string& path) : file_(file), path_(path) {}

    void WriteLine(std::string_view line) {
        buffer_.append(line);
        buffer_.append("\r\n");
        if (buffer_.size() >= kFlushSize) WriteBuffer();
    }

    // Bytes as they stand; a large run goes straight to the file.
    void WriteRaw(std::string_view bytes) {
        if (buffer_.empty() && bytes.size() >= kFlushSize / 2) {
            WriteBytes(bytes);
            return;
        }
        buffer_.append(bytes);
        if (buffer_.size() >= kFlushSize) WriteBuffer();
    }

    // Writes what is buffered, flushes it to the disk and closes the file.
    void Finish() {
        WriteBuffer();
        if (const ErrorCode code = file_.Flush()) throw Failure::CannotWrite(code, path_);
        if (const ErrorCode code = file_.Close()) throw Failure::CannotWrite(code, path_);
    }

private:
    void WriteBuffer() {
        if (buffer_.empty()) return;
        WriteBytes(buffer_);
        buffer_.clear();
    }

    void WriteBytes(std::string_view bytes) {
        if (const ErrorCode code = file_.Write(bytes.data(), bytes.size())) throw Failure::CannotWrite(code, path_);
    }

    platform::OutputFile& file_;
    const std::string& path_;
    std::string buffer_;
};

// Called in a catch block: passes a Failure on, and turns a line too long to
// hold (no memory left for it, or longer than the longest string) into
// `failure`'s kind, with the lack of memory as its cause.
[[noreturn]] void RethrowAsFailure(const std::function<Failure(ErrorCode)>& failure) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw failure(platform::error::kNotEnoughMemory);
    } catch (const std::length_error&) {
        throw failure(platform::error::kNotEnoughMemory);
    }
}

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

// The number of the line from which a reader takes `key`: the file is read
// as every reader reads it, and the last matching line wins. Fails when the
// file is empty or has no such line.
std::size_t KeyLine(platform::FileSystem& fs, const std::string& path, short lineNumber,
                    std::span<const SectionKey> table) {
    std::size_t keyLine = 0;
    std::size_t lines = 0;
    const SectionKey& key = table.back();
    try {
        auto in = OpenToRead(fs, path);
        FileLines file(*in, path);
        NumberedLines numbered(file);
        keyLine = ReaderKeyLine(numbered, numbered, table);
        lines = numbered.Number();
    } catch (...) {
        RethrowAsFailure([&](ErrorCode code) { return Failure::CannotRewriteLine(code, lineNumber, path); });
    }
    if (lines == 0)
        throw Failure::CannotRewriteLine(platform::error::kHandleEof, lineNumber, path, "the file is empty");
    if (keyLine == 0)
        throw Failure::CannotRewriteLine(platform::error::kNotFound, lineNumber, path,
                                         "the file has no \"" + std::string(key.key) + "\" line in its \"" +
                                             std::string(key.section) + "\" section");
    return keyLine;
}

// Lines read from a file and written to another as they are read, every
// line end made CR LF, one line given anew.
class CopiedLines final : public LineReader {
public:
    CopiedLines(NumberedLines& lines, LineWriter& writer, std::size_t target, std::string_view newLine)
        : lines_(lines), writer_(writer), target_(target), newLine_(newLine) {}
    bool AtEnd() override { return lines_.AtEnd(); }
    void ReadLine(std::string& line) override {
        lines_.ReadLine(line);
        writer_.WriteLine(lines_.Number() == target_ ? newLine_ : std::string_view(line));
    }

private:
    NumberedLines& lines_;
    LineWriter& writer_;
    std::size_t target_;
    std::string_view newLine_;
};

// Creates the temporary file anew. A stale one, left by an earlier run,
// another user or a tool, is removed first (its read-only, hidden and system
// attributes cleared), so that no link of that name is followed and nothing
// of it is taken over. One that this user may not remove (another user's, in
// a folder Windows virtualises) is overwritten when it is a plain file with
// one name (`reused` then says so); anything else in the way is named in the
// failure.
std::unique_ptr<platform::OutputFile> OpenTemp(platform::FileSystem& fs, const std::string& tempPath, bool& reused) {
    using namespace platform::attribute;
    std::unique_ptr<platform::OutputFile> out;
    reused = false;
    ErrorCode code = fs.CreateNew(tempPath, out);
    if (code == platform::error::kFileExists) {
        std::uint32_t attributes = 0;
        constexpr std::uint32_t kInTheWay = kReadOnly | kHidden | kSystem;
        if (fs.Attributes(tempPath, attributes) == platform::error::kSuccess && (attributes & kInTheWay) &&
            !(attributes & (kDirectory | kReparsePoint))) {
            const std::uint32_t cleared = attributes & ~kInTheWay;
            (void)fs.SetAttributes(tempPath, cleared ? cleared : kNormal);
        }
        code = WhileHeld(fs, [&] { return fs.Remove(tempPath); });
        if (code == platform::error::kSuccess || code == platform::error::kFileNotFound)
            code = fs.CreateNew(tempPath, out);
        else if (fs.OverwritePlainFile(tempPath, out) == platform::error::kSuccess) {
            code = platform::error::kSuccess;
            reused = true;
        }
    }
    if (code != platform::error::kSuccess) throw Failure::CannotCreate(code, tempPath);
    return out;
}

// Gives the temporary file the permissions that the file carries of its own
// (or its whole list, when it is protected from the folder's), since the
// rename keeps the temporary file's. A stale temporary file that was
// overwritten rather than made anew still has entries of its own, which would
// pass to the file: it is given an empty list, so that only the folder's
// apply, when the file has none of its own or does not exist yet. A volume
// that keeps no permissions (it says the call is not supported) neither gives
// nor takes any; any other failure is named, so that no protection set on the
// file is dropped unnoticed.
void GiveOwnPermissions(platform::FileSystem& fs, const RewritePaths& paths, bool fileExists, bool reused) {
    std::optional<platform::PermissionList> own;
    if (fileExists) {
        platform::PermissionList list;
        const ErrorCode code = fs.ReadPermissions(paths.file, list);
        if (code == platform::error::kNotSupported) return;
        if (code != platform::error::kSuccess) throw Failure::CannotRead(code, paths.file);
        own = platform::OwnPermissions(list);
    }
    if (!own && reused) own = platform::PermissionList{true, false, {}};
    if (!own) return;
    const ErrorCode written = fs.WritePermissions(paths.temp, *own);
    if (written != platform::error::kSuccess && written != platform::error::kNotSupported)
        throw Failure::CannotWrite(written, paths.temp);
}

// Moves the temporary file over the file in one step. The file keeps its
// hidden and system attributes and its own permissions, and is marked as
// changed (archive). A read-only file is refused here: Windows refuses to
// replace it, Wine's rename would replace it. `reused`: the temporary file is
// a stale one that was overwritten. Gives false, with nothing replaced, when
// another program holds the file: it may be writing it, so what was copied
// may be out of date once it lets go.
[[nodiscard]] bool MoveOver(platform::FileSystem& fs, const RewritePaths& paths, bool reused) {
    using namespace platform::attribute;
    std::uint32_t attributes = 0;
    const bool fileExists = fs.Attributes(paths.file, attributes) == platform::error::kSuccess;
    if (fileExists) {
        if (attributes & kReadOnly) throw Failure::CannotReplace(platform::error::kAccessDenied, paths.file);
        if (const ErrorCode code = fs.SetAttributes(paths.temp, (attributes & (kHidden | kSystem)) | kArchive))
            throw Failure::CannotWrite(code, paths.temp);
    }
    GiveOwnPermissions(fs, paths, fileExists, reused);
    const ErrorCode code = fs.Replace(paths.temp, paths.file);
    if (IsHeld(code)) return false;
    if (code != platform::error::kSuccess) throw Failure::CannotReplace(code, paths.file);
    return true;
}

enum class Copied { kReplaced, kChanged, kHeld };

// Writes the file to the temporary file with line `target` given as
// `newLine`, and moves it over the file. The copy is scanned as the reader
// scans it: if another program changed the file since `target` was found, so
// that the reader would now take the key from another line, nothing is
// replaced (kChanged); nor is it when another program holds the file at the
// move (kHeld). The temporary file is gone unless the file was replaced.
Copied CopyReplacingLine(platform::FileSystem& fs, const RewritePaths& paths, short lineNumber, std::size_t target,
                         std::string_view newLine, std::span<const SectionKey> table) {
    auto in = OpenToRead(fs, paths.file);
    FileLines lines(*in, paths.file);
    bool reused = false;
    auto out = OpenTemp(fs, paths.temp, reused);
    try {
        LineWriter writer(*out, paths.temp);
        NumberedLines numbered(lines);
        CopiedLines copied(numbered, writer, target, newLine);
        Copied outcome = Copied::kChanged;
        if (ReaderKeyLine(copied, numbered, table) == target) {
            writer.Finish();
            out.reset();
            in.reset();  // the file must be closed before it is replaced
            outcome = MoveOver(fs, paths, reused) ? Copied::kReplaced : Copied::kHeld;
        }
        if (outcome != Copied::kReplaced) {
            out.reset();
            (void)fs.Remove(paths.temp);
        }
        return outcome;
    } catch (...) {
        out.reset();
        (void)fs.Remove(paths.temp);
        RethrowAsFailure([&](ErrorCode code) { return Failure::CannotRewriteLine(code, lineNumber, paths.file); });
    }
}

}  // namespace

bool WriteLinesReplacing(platform::FileSystem& fs, const RewritePaths& paths, const std::vector<std::string>& lines) {
    bool reused = false;
    auto out = OpenTemp(fs, paths.temp, reused);
    try {
        LineWriter writer(*out, paths.temp);
        for (const auto& line : lines) writer.WriteLine(line);
        writer.Finish();
        out.reset();
        if (MoveOver(fs, paths, reused)) return true;
        (void)fs.Remove(paths.temp);
        return false;
    } catch (...) {
        out.reset();
        (void)fs.Remove(paths.temp);
        RethrowAsFailure([&](ErrorCode code) { return Failure::CannotWrite(code, paths.temp); });
    }
}

void ReplaceIniLine(platform::FileSystem& fs, const RewritePaths& paths, short lineNumber, std::string_view newLine,
                    const SectionKey& key, std::span<const SectionKey> readerKeys) {
    if (lineNumber < 1)
        throw Failure::CannotRewriteLine(kInvalidParameter, lineNumber, paths.file, "lines are counted from 1");
    std::vector<SectionKey> table(readerKeys.begin(), readerKeys.end());
    table.push_back(key);
    // A held file is waited for and then read again from the start, since the
    // program that held it may have written it.
    int changed = 0;
    int held = 0;
    for (;;) {
        const std::size_t target = KeyLine(fs, paths.file, lineNumber, table);
        switch (CopyReplacingLine(fs, paths, lineNumber, target, newLine, table)) {
        case Copied::kReplaced:
            return;
        case Copied::kChanged:
            if (++changed == kChangedTries)
                throw Failure::CannotRewriteLine(platform::error::kSharingViolation, lineNumber, paths.file,
                                                 "another program keeps changing the file");
            break;
        case Copied::kHeld:
            PauseWhileHeldAtTheMove(fs, held, paths.file);
            break;
        }
    }
}
