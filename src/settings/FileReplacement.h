#pragma once
// Replacing a file through a temporary file beside it: the new content is
// written to the temporary file and flushed, the temporary file is given the
// file's attributes and permissions, and is then moved over the file in one
// step, so that a reader sees either the old or the whole new file.
#include <memory>
#include <string>
#include <string_view>

#include "platform/FunctionRef.h"
#include "platform/AnsiLetters.h"
#include "platform/FileSystem.h"

// A file and the temporary file beside it through which it is replaced.
struct RewritePaths {
    std::string file;
    std::string temp;
    // How the ANSI code page splits the paths into letters, for the folder of
    // a file that a link leads to.
    platform::AnsiLetters letters{};
};

// A new content of a file, on its way through the temporary file. The
// temporary file is made anew at construction, held open without letting
// anyone else write, rename or remove it (a second agent waits here for its
// turn), and is gone again at the end, unless it was moved over the file.
class FileReplacement {
public:
    // Creates the temporary file. A stale one is removed first, or overwritten
    // when this user may not remove it and it is a plain file with one name;
    // anything else in the way throws platform::Failure naming it.
    FileReplacement(platform::FileSystem& fs, const RewritePaths& paths);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Adds a line and CR LF. Throws platform::Failure naming the temporary file.
    void WriteLine(std::string_view line);

    // Writes what is left, flushes it to the disk, gives the temporary file,
    // through its open handle, the file's hidden and system attributes (and
    // archive) and its own permissions, and moves it over the file. `held`: the
    // file as OpenToReplace opened it, which kept other programs from writing
    // it since it was read; nothing: there was no file, and none may have come
    // meanwhile. Gives false, with the file untouched, when another program
    // holds the file at the move or made it meanwhile. A read-only file, and
    // any other failure, throws platform::Failure; the file is then untouched
    // too.
    [[nodiscard]] bool MoveOver(std::unique_ptr<platform::InputFile> held);

private:
    class Writer;
    platform::FileSystem& fs_;
    const RewritePaths& paths_;
    bool reused_ = false;  // a stale temporary file was overwritten rather than made anew
    std::unique_ptr<platform::OutputFile> out_;
    std::unique_ptr<Writer> writer_;
    bool moved_ = false;
};

// The paths through which the file that `paths.file` names is replaced, as
// `facts` describe it: where that name is a symbolic link, the file it leads
// to and a temporary file of the same name beside that file, so that the
// link stays a link and the change reaches the file.
RewritePaths Followed(const RewritePaths& paths, const platform::FileFacts& facts);

// Opens the file to be replaced (FileSystem::OpenToReplace), waiting for
// about a second while another program holds it; gives the system's code.
[[nodiscard]] platform::ErrorCode OpenToReplace(platform::FileSystem& fs, const std::string& path,
                                                std::unique_ptr<platform::InputFile>& file);

// Called in a catch block: passes a platform::Failure on, and turns a line too
// long to hold (no memory left for it, or longer than the longest string) into
// `failure`'s kind, with the lack of memory as its cause.
[[noreturn]] void RethrowAsFailure(FunctionRef<platform::Failure(platform::ErrorCode)> failure);
