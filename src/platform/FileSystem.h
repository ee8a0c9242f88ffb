#pragma once
// Files as the agent uses them: whole-file sequential reads and writes,
// length, attributes, permissions, atomic replace, delete, and the search for
// a normal file.
// Paths and contents are bytes in the system's ANSI code page.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Failure.h"
#include "platform/Permissions.h"

namespace platform {

// What an open file is, whatever name it was opened by.
struct FileFacts {
    std::uint64_t length = 0;
    std::uint32_t names = 1;  // its hard-linked names
    // The path it was reached by once links are followed; empty where the
    // system cannot say.
    std::string finalPath;
};

class InputFile {
public:
    virtual ~InputFile() = default;
    // Reads up to `size` bytes into `buffer`; `read` is 0 at the end of the file.
    [[nodiscard]] virtual ErrorCode Read(char* buffer, std::size_t size, std::size_t& read) = 0;
    // The facts of the open file itself: for a symbolic link, of the file it
    // leads to.
    [[nodiscard]] virtual ErrorCode Describe(FileFacts& facts) = 0;
};

class OutputFile {
public:
    virtual ~OutputFile() = default;
    [[nodiscard]] virtual ErrorCode Write(const char* data, std::size_t size) = 0;
    // Flushes everything written so far to the disk.
    [[nodiscard]] virtual ErrorCode Flush() = 0;
    // Closes the file; the destructor closes it too, ignoring errors.
    [[nodiscard]] virtual ErrorCode Close() = 0;
    // The attribute bits and the permission list, set through the open file,
    // so that nothing else can be put under its name in between.
    [[nodiscard]] virtual ErrorCode SetAttributes(std::uint32_t attributes) = 0;
    [[nodiscard]] virtual ErrorCode WritePermissions(const PermissionList& list) = 0;
    // Moves the open file over `target` in one step and closes it; a reader
    // sees either the old or the new target, never a partial one. `held` is
    // the target as OpenToReplace opened it: it is closed just before the
    // move, since Windows replaces no file that is open. Without it the target
    // must not exist, and the move fails with kFileExists when another program
    // made it meanwhile. On failure the file stays open.
    [[nodiscard]] virtual ErrorCode MoveOver(const std::string& target, std::unique_ptr<InputFile> held) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens a regular file for reading, shared with readers, writers and deletion.
    // A folder or a device name (CON, NUL, AUX, COM1...) fails as kFileNotFound.
    [[nodiscard]] virtual ErrorCode OpenForRead(const std::string& path, std::unique_ptr<InputFile>& file) = 0;
    // Opens a regular file for reading, shared with readers only: no other
    // program writes, renames or deletes it until it is closed.
    [[nodiscard]] virtual ErrorCode OpenToReplace(const std::string& path, std::unique_ptr<InputFile>& file) = 0;
    // Creates a new file for writing, shared with readers only: no other
    // program writes, renames or deletes it while it is open. Fails with
    // kFileExists when anything of that name is there; a link of that name is
    // not followed.
    [[nodiscard]] virtual ErrorCode CreateNew(const std::string& path, std::unique_ptr<OutputFile>& file) = 0;
    // Opens an existing plain file for writing and empties it, keeping its
    // attributes and permissions, shared as CreateNew shares: for a stale file
    // that cannot be removed. A folder, a link or a file with more than one
    // name is refused (access denied).
    [[nodiscard]] virtual ErrorCode OverwritePlainFile(const std::string& path, std::unique_ptr<OutputFile>& file) = 0;
    // A file's permission list. A volume that keeps no permissions gives a
    // list that is not present.
    [[nodiscard]] virtual ErrorCode ReadPermissions(const std::string& path, PermissionList& list) = 0;
    // A file's or folder's owner and permission list.
    [[nodiscard]] virtual ErrorCode ReadSecurity(const std::string& path, Security& security) = 0;
    // Sets a file's entries and whether the folder's inheritable ones apply to it.
    [[nodiscard]] virtual ErrorCode WritePermissions(const std::string& path, const PermissionList& list) = 0;
    // The attribute bits of a file or folder (attribute:: below); a link's own.
    [[nodiscard]] virtual ErrorCode Attributes(const std::string& path, std::uint32_t& attributes) = 0;
    [[nodiscard]] virtual ErrorCode SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
    // The length that the name reports: for a symbolic link, the link's own
    // (0); InputFile::Describe gives the file's.
    [[nodiscard]] virtual ErrorCode Length(const std::string& path, std::uint64_t& length) = 0;
    // Moves `source` over `target` in one step: a reader sees either the old
    // or the new target, never a partial one.
    [[nodiscard]] virtual ErrorCode Replace(const std::string& source, const std::string& target) = 0;
    [[nodiscard]] virtual ErrorCode Remove(const std::string& path) = 0;
    // Searches for `path` among normal files (hidden and system files are not
    // found); on success gives back the name as stored on the disk. A name
    // with wildcards is refused as kInvalidName.
    [[nodiscard]] virtual ErrorCode FindNormalFile(const std::string& path, std::string& storedName) = 0;
    // Waits before a file that another program holds is tried again.
    virtual void Pause(unsigned milliseconds) = 0;
};

// File attribute bits, as Windows numbers them.
namespace attribute {
inline constexpr std::uint32_t kReadOnly = 0x1;
inline constexpr std::uint32_t kHidden = 0x2;
inline constexpr std::uint32_t kSystem = 0x4;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;
inline constexpr std::uint32_t kNormal = 0x80;
inline constexpr std::uint32_t kReparsePoint = 0x400;
}  // namespace attribute

}  // namespace platform
