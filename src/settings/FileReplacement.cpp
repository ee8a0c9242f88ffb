#include "settings/FileReplacement.h"

#include <new>
#include <optional>
#include <stdexcept>

#include "platform/CommandLine.h"
#include "settings/Held.h"
#include "settings/Text.h"

using platform::ErrorCode;
using platform::Failure;

namespace {

constexpr std::size_t kFlushSize = std::size_t{64} * 1024;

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
void GiveOwnPermissions(platform::FileSystem& fs, platform::OutputFile& temp, const RewritePaths& paths,
                        bool fileExists, bool reused) {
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
    const ErrorCode written = temp.WritePermissions(*own);
    if (written != platform::error::kSuccess && written != platform::error::kNotSupported)
        throw Failure::CannotWrite(written, paths.temp);
}

}  // namespace

// Lines written in blocks; every line ends with CR LF.
class FileReplacement::Writer {
public:
    Writer(platform::OutputFile& file, const std::string& path) : file_(file), path_(path) {}

    void WriteLine(std::string_view line) {
        buffer_.append(line);
        buffer_.append("\r\n");
        if (buffer_.size() >= kFlushSize) WriteBuffer();
    }

    // Writes what is buffered and flushes it to the disk.
    void Finish() {
        WriteBuffer();
        if (const ErrorCode code = file_.Flush()) throw Failure::CannotWrite(code, path_);
    }

private:
    void WriteBuffer() {
        if (buffer_.empty()) return;
        if (const ErrorCode code = file_.Write(buffer_.data(), buffer_.size())) throw Failure::CannotWrite(code, path_);
        buffer_.clear();
    }

    platform::OutputFile& file_;
    const std::string& path_;
    std::string buffer_;
};

FileReplacement::FileReplacement(platform::FileSystem& fs, const RewritePaths& paths)
    : fs_(fs), paths_(paths), out_(OpenTemp(fs, paths.temp, reused_)) {
    try {
        writer_ = std::make_unique<Writer>(*out_, paths_.temp);
    } catch (...) {
        out_.reset();
        (void)fs_.Remove(paths_.temp);
        throw;
    }
}

FileReplacement::~FileReplacement() {
    if (moved_) return;
    out_.reset();
    (void)fs_.Remove(paths_.temp);
}

void FileReplacement::WriteLine(std::string_view line) { writer_->WriteLine(line); }

// The file keeps its hidden and system attributes and its own permissions,
// and is marked as changed (archive). A read-only file is refused here:
// Windows refuses to replace it, Wine's rename would replace it. A file that
// another program holds may be being written, so what was copied may be out
// of date once it lets go; one that another program made meanwhile has
// content of its own: nothing is replaced then.
bool FileReplacement::MoveOver(std::unique_ptr<platform::InputFile> held) {
    using namespace platform::attribute;
    writer_->Finish();
    std::uint32_t attributes = 0;
    const bool fileExists = fs_.Attributes(paths_.file, attributes) == platform::error::kSuccess;
    if (fileExists) {
        if (attributes & kReadOnly) throw Failure::CannotReplace(platform::error::kAccessDenied, paths_.file);
        if (const ErrorCode code = out_->SetAttributes((attributes & (kHidden | kSystem)) | kArchive))
            throw Failure::CannotWrite(code, paths_.temp);
    }
    GiveOwnPermissions(fs_, *out_, paths_, fileExists, reused_);
    const ErrorCode code = out_->MoveOver(paths_.file, std::move(held));
    if (IsHeld(code) || code == platform::error::kFileExists) return false;
    if (code != platform::error::kSuccess) throw Failure::CannotReplace(code, paths_.file);
    moved_ = true;
    out_.reset();
    return true;
}

RewritePaths Followed(const RewritePaths& paths, const platform::FileFacts& facts) {
    if (facts.finalPath.empty() || facts.finalPath == paths.file) return paths;
    // The temporary file goes beside the file the link leads to, under its own name.
    const std::size_t tempSlash = paths.letters.FindLastOf(paths.temp, "\\");
    const std::size_t finalSlash = paths.letters.FindLastOf(facts.finalPath, "\\");
    if (tempSlash == std::string::npos || finalSlash == std::string::npos) return paths;
    return {facts.finalPath, facts.finalPath.substr(0, finalSlash + 1) + paths.temp.substr(tempSlash + 1),
            paths.letters};
}

ErrorCode OpenToReplace(platform::FileSystem& fs, const std::string& path, std::unique_ptr<platform::InputFile>& file) {
    return WhileHeld(fs, [&] { return fs.OpenToReplace(path, file); });
}

void RethrowAsFailure(FunctionRef<Failure(ErrorCode)> failure) {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        throw failure(platform::error::kNotEnoughMemory);
    } catch (const std::length_error&) {
        throw failure(platform::error::kNotEnoughMemory);
    }
}
