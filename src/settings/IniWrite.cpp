#include "settings/IniWrite.h"

#include <new>

#include "settings/LineReader.h"
#include "settings/SettingsFile.h"

using platform::ErrorCode;
using platform::Failure;

namespace {

constexpr ErrorCode kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER
constexpr std::size_t kFlushSize = std::size_t{64} * 1024;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

[[noreturn]] void Fail(ErrorCode code, const std::string& what) {
    throw Failure(code, what + ": " + platform::DescribeError(code) + ".");
}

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
        if (const ErrorCode code = file_.Flush()) Fail(code, "Cannot write " + Quoted(path_));
        if (const ErrorCode code = file_.Close()) Fail(code, "Cannot write " + Quoted(path_));
    }

private:
    void WriteBuffer() {
        if (buffer_.empty()) return;
        WriteBytes(buffer_);
        buffer_.clear();
    }

    void WriteBytes(std::string_view bytes) {
        if (const ErrorCode code = file_.Write(bytes.data(), bytes.size()))
            Fail(code, "Cannot write " + Quoted(path_));
    }

    platform::OutputFile& file_;
    const std::string& path_;
    std::string buffer_;
};

// Called in a catch block: passes a Failure on, and turns a lack of memory
// (a line too long to hold) into one.
[[noreturn]] void RethrowAsFailure(const std::string& what) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        Fail(platform::error::kNotEnoughMemory, what);
    }
}

// Copies the rest of the file with every line end made CR LF, and a line end
// after a last line that has none. Runs of lines that already end with CR LF
// are written as they stand, without being split into lines.
void CopyRestWithCrLf(FileLines& lines, LineWriter& writer) {
    bool afterCr = false;   // the last block ended with a lone CR, written as CR LF
    bool openLine = false;  // the last block ended inside a line
    for (std::string_view block = lines.ReadBlock(); !block.empty(); block = lines.ReadBlock()) {
        const char* p = block.data();
        const char* const end = p + block.size();
        if (afterCr && *p == '\n') ++p;  // the LF of a CR LF split between blocks
        afterCr = false;
        const char* run = p;
        for (;;) {
            const char* const lineEnd = FindLineEnd(p, end);
            if (lineEnd == end) break;
            if (*lineEnd == '\r' && lineEnd + 1 != end && lineEnd[1] == '\n') {
                p = lineEnd + 2;
                continue;
            }
            writer.WriteRaw(std::string_view(run, static_cast<std::size_t>(lineEnd - run)));
            writer.WriteRaw("\r\n");
            afterCr = *lineEnd == '\r' && lineEnd + 1 == end;
            p = run = lineEnd + 1;
        }
        writer.WriteRaw(std::string_view(run, static_cast<std::size_t>(end - run)));
        openLine = p != end;
    }
    if (openLine) writer.WriteRaw("\r\n");
}

std::unique_ptr<platform::OutputFile> OpenTemp(platform::FileSystem& fs, const std::string& tempPath) {
    std::unique_ptr<platform::OutputFile> out;
    if (const ErrorCode code = fs.OpenForWrite(tempPath, out))
        Fail(code, "Cannot create the temporary file " + Quoted(tempPath));
    return out;
}

void MoveOver(platform::FileSystem& fs, const std::string& tempPath, const std::string& path) {
    if (const ErrorCode code = fs.Replace(tempPath, path)) Fail(code, "Cannot replace " + Quoted(path));
}

}  // namespace

void WriteLinesReplacing(platform::FileSystem& fs, const std::string& path, const std::string& tempPath,
                         const std::vector<std::string>& lines) {
    auto out = OpenTemp(fs, tempPath);
    try {
        LineWriter writer(*out, tempPath);
        for (const auto& line : lines) writer.WriteLine(line);
        writer.Finish();
        out.reset();
        MoveOver(fs, tempPath, path);
    } catch (...) {
        out.reset();
        fs.Remove(tempPath);
        RethrowAsFailure("Cannot write " + Quoted(tempPath));
    }
}

void ReplaceIniLine(platform::FileSystem& fs, std::string_view programFolder, short lineNumber,
                    std::string_view newLine) {
    const std::string path = SettingsPath(programFolder);
    const std::string tempPath = SettingsTempPath(programFolder);
    if (lineNumber < 1)
        throw Failure(kInvalidParameter, "Cannot rewrite line " + std::to_string(lineNumber) + " of " + Quoted(path) +
                                             ": lines are counted from 1.");

    std::unique_ptr<platform::InputFile> in;
    if (const ErrorCode code = fs.OpenForRead(path, in)) Fail(code, "Cannot read the settings file " + Quoted(path));
    FileLines lines(*in, path);
    // A settings file without any data stays as it is; a stale temporary
    // file from an earlier run goes.
    if (lines.AtEnd()) {
        fs.Remove(tempPath);
        return;
    }
    auto out = OpenTemp(fs, tempPath);
    try {
        LineWriter writer(*out, tempPath);
        std::string line;
        for (int number = 1; number <= lineNumber; ++number) {
            if (lines.AtEnd())
                throw Failure(platform::error::kHandleEof,
                              "Cannot rewrite line " + std::to_string(lineNumber) + " of " + Quoted(path) +
                                  ": the file has only " + std::to_string(number - 1) +
                                  (number == 2 ? " line." : " lines."));
            lines.ReadLine(line);
            writer.WriteLine(number == lineNumber ? newLine : std::string_view(line));
        }
        CopyRestWithCrLf(lines, writer);
        writer.Finish();
        out.reset();
        in.reset();  // the settings file must be closed before it is replaced
        MoveOver(fs, tempPath, path);
    } catch (...) {
        out.reset();
        fs.Remove(tempPath);
        RethrowAsFailure("Cannot rewrite line " + std::to_string(lineNumber) + " of " + Quoted(path));
    }
}
