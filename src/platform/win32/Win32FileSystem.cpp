#include "platform/win32/Win32FileSystem.h"

#include <windows.h>

#include <aclapi.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/FileNames.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32Permissions.h"
#include "platform/win32/ScopedWin.h"

namespace {

using platform::ErrorCode;

// The device-name rule by the letters of the system's ANSI code page, which
// stays the same while the process runs.
bool IsDeviceName(const std::string& path) {
    static const platform::AnsiLetters letters = Win32CodePage().Letters();
    return platform::IsDeviceName(path, letters);
}

// The ANSI calls end a name at its first NUL byte: "cz.lng<NUL>.txt" would
// open "cz.lng". Such a name names no file.
bool HasNul(const std::string& path) { return path.find('\0') != std::string::npos; }

bool IsFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Opens `path` with CreateFileA and keeps the handle only for a disk file.
ErrorCode OpenDiskFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, ScopedHandle& handle,
                       DWORD flags = FILE_ATTRIBUTE_NORMAL) {
    handle = ScopedHandle(CreateFileA(path.c_str(), access, share, nullptr, disposition, flags, nullptr));
    if (!handle.Valid()) return GetLastError();
    if (GetFileType(handle.Get()) != FILE_TYPE_DISK) {
        handle.Close();
        return ERROR_FILE_NOT_FOUND;
    }
    return ERROR_SUCCESS;
}

template <typename Function>
Function Lookup(const char* module, const char* name) {
    const HMODULE loaded = GetModuleHandleA(module);
    return loaded ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name))) : nullptr;
}

// The path of an open file once links are followed, without the "\\?\"
// prefix; empty where Windows cannot say (no GetFinalPathNameByHandleA
// before Vista, or a failure).
std::string FinalPath(HANDLE handle) {
    using FinalPathOfHandle = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);
    static const auto call = Lookup<FinalPathOfHandle>("kernel32.dll", "GetFinalPathNameByHandleA");
    if (!call) return {};
    std::string path(MAX_PATH, '\0');
    DWORD length = call(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length >= path.size()) {
        path.resize(length);
        length = call(handle, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    constexpr std::string_view kUnc = "\\\\?\\UNC\\";
    constexpr std::string_view kLocal = "\\\\?\\";
    // "\\?\UNC\server\share" is "\\server\share"; "\\?\C:\x" is "C:\x".
    if (path.starts_with(kUnc))
        path.erase(2, kUnc.size() - 2);
    else if (path.starts_with(kLocal))
        path.erase(0, kLocal.size());
    return path;
}

class Win32InputFile final : public platform::InputFile {
public:
    explicit Win32InputFile(ScopedHandle handle) : handle_(std::move(handle)) {}
    // Closes the file; a held target is closed so, just before it is replaced.
    void Close() { handle_.Close(); }
    ErrorCode Describe(platform::FileFacts& facts) override {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(handle_.Get(), &info)) return GetLastError();
        facts.length = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
        facts.names = info.nNumberOfLinks;
        facts.finalPath = FinalPath(handle_.Get());
        return ERROR_SUCCESS;
    }
    ErrorCode Read(char* buffer, std::size_t size, std::size_t& read) override {
        DWORD got = 0;
        const BOOL ok = ReadFile(handle_.Get(), buffer, static_cast<DWORD>(size), &got, nullptr);
        read = got;
        return ok ? ERROR_SUCCESS : GetLastError();
    }

private:
    ScopedHandle handle_;
};

// The calls through a handle that not every Windows has (SetFileInformationByHandle
// came with Vista), looked up once; the by-name calls stand in where they are missing.
using SetInfoByHandle = BOOL(WINAPI*)(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD);
using SetSecurityOfHandle = DWORD(WINAPI*)(HANDLE, SE_OBJECT_TYPE, SECURITY_INFORMATION, PSID, PSID, PACL, PACL);

SetInfoByHandle SetFileInformationByHandleCall() {
    static const auto call = Lookup<SetInfoByHandle>("kernel32.dll", "SetFileInformationByHandle");
    return call;
}

SetSecurityOfHandle SetSecurityInfoCall() {
    static const auto call = Lookup<SetSecurityOfHandle>("advapi32.dll", "SetSecurityInfo");
    return call;
}

SECURITY_INFORMATION PermissionParts(const platform::PermissionList& list) {
    return DACL_SECURITY_INFORMATION |
           (list.isProtected ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
}

// What a file opened for writing may be asked through its handle: to be
// written, renamed or removed, its attributes and its permissions set.
constexpr DWORD kOutputAccess = GENERIC_WRITE | DELETE | WRITE_DAC | READ_CONTROL | FILE_WRITE_ATTRIBUTES;

class Win32OutputFile final : public platform::OutputFile {
public:
    Win32OutputFile(ScopedHandle handle, std::string path) : handle_(std::move(handle)), path_(std::move(path)) {}
    ErrorCode Write(const char* data, std::size_t size) override {
        DWORD written = 0;
        if (!WriteFile(handle_.Get(), data, static_cast<DWORD>(size), &written, nullptr)) return GetLastError();
        return written == size ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
    }
    ErrorCode Flush() override { return FlushFileBuffers(handle_.Get()) ? ERROR_SUCCESS : GetLastError(); }
    ErrorCode Close() override { return handle_.Close(); }

    ErrorCode SetAttributes(std::uint32_t attributes) override {
        const SetInfoByHandle set = SetFileInformationByHandleCall();
        if (!set) return SetFileAttributesA(path_.c_str(), attributes) ? ERROR_SUCCESS : GetLastError();
        FILE_BASIC_INFO basic{};  // times of 0 stay as they are
        basic.FileAttributes = attributes;
        return set(handle_.Get(), FileBasicInfo, &basic, sizeof basic) ? ERROR_SUCCESS : GetLastError();
    }

    ErrorCode WritePermissions(const platform::PermissionList& list) override {
        std::vector<DWORD> buffer;
        PACL acl = nullptr;
        if (const ErrorCode result = AclOf(list, buffer, acl)) return result;
        PACL given = list.present ? acl : nullptr;
        if (const SetSecurityOfHandle set = SetSecurityInfoCall())
            return set(handle_.Get(), SE_FILE_OBJECT, PermissionParts(list), nullptr, nullptr, given, nullptr);
        return SetNamedSecurityInfoA(path_.data(), SE_FILE_OBJECT, PermissionParts(list), nullptr, nullptr, given,
                                     nullptr);
    }

    ErrorCode MoveOver(const std::string& target, std::unique_ptr<platform::InputFile> held) override {
        const bool replace = held != nullptr;
        // Windows replaces no file that is open, not even through a handle
        // that shares deletion, under its usual rename: the holder lets go
        // only now.
        if (held) static_cast<Win32InputFile&>(*held).Close();
        ErrorCode result = Rename(target, replace);
        if (result == ERROR_ALREADY_EXISTS || (!replace && result == ERROR_FILE_EXISTS)) return ERROR_FILE_EXISTS;
        // A file held open by another program fails the move as "access
        // denied", as a read-only one does; the caller's message should name
        // the real cause.
        if (result == ERROR_ACCESS_DENIED && IsHeldOpen(target)) result = ERROR_SHARING_VIOLATION;
        if (result == ERROR_SUCCESS) (void)handle_.Close();
        return result;
    }

private:
    // Renames the open file, through its handle where Windows can.
    ErrorCode Rename(const std::string& target, bool replace) {
        const SetInfoByHandle set = SetFileInformationByHandleCall();
        if (!set) {
            handle_.Close();  // MoveFileEx opens the file by its name
            const DWORD flags = (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH;
            if (MoveFileExA(path_.c_str(), target.c_str(), flags)) return ERROR_SUCCESS;
            const ErrorCode failed = GetLastError();
            // Held again, so that the caller can remove it as its own.
            handle_ = ScopedHandle(CreateFileA(path_.c_str(), kOutputAccess, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            return failed;
        }
        const int wide = MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, nullptr, 0);
        if (wide <= 0) return GetLastError();
        // FILE_RENAME_INFO ends in the name; the name's length is in bytes, without the NUL.
        std::vector<char> buffer(offsetof(FILE_RENAME_INFO, FileName) + static_cast<std::size_t>(wide) * sizeof(WCHAR));
        auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
        info->ReplaceIfExists = replace;
        info->RootDirectory = nullptr;
        info->FileNameLength = static_cast<DWORD>(wide - 1) * sizeof(WCHAR);
        MultiByteToWideChar(CP_ACP, 0, target.c_str(), -1, info->FileName, wide);
        if (!set(handle_.Get(), FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) return GetLastError();
        return FlushFileBuffers(handle_.Get()) ? ERROR_SUCCESS : GetLastError();
    }

    ScopedHandle handle_;
    std::string path_;
};

}  // namespace

ErrorCode Win32FileSystem::OpenForRead(const std::string& path, std::unique_ptr<platform::InputFile>& file) {
    // A folder opens without error under some flags; neither it nor a device is a file to read.
    if (HasNul(path)) return ERROR_INVALID_NAME;
    if (IsDeviceName(path) || IsFolder(path)) return ERROR_FILE_NOT_FOUND;
    // Shared with everything, also with the agent's own wexdur.bak, which is
    // held open for writing and deletion until it is moved.
    ScopedHandle handle;
    const ErrorCode result =
        OpenDiskFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, handle);
    if (result == ERROR_SUCCESS) file = std::make_unique<Win32InputFile>(std::move(handle));
    return result;
}

ErrorCode Win32FileSystem::OpenToReplace(const std::string& path, std::unique_ptr<platform::InputFile>& file) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    if (IsDeviceName(path) || IsFolder(path)) return ERROR_FILE_NOT_FOUND;
    ScopedHandle handle;
    const ErrorCode result = OpenDiskFile(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, handle);
    if (result == ERROR_SUCCESS) file = std::make_unique<Win32InputFile>(std::move(handle));
    return result;
}

ErrorCode Win32FileSystem::CreateNew(const std::string& path, std::unique_ptr<platform::OutputFile>& file) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    if (IsDeviceName(path)) return ERROR_FILE_NOT_FOUND;
    ScopedHandle handle;
    const ErrorCode result = OpenDiskFile(path, kOutputAccess, FILE_SHARE_READ, CREATE_NEW, handle,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (result == ERROR_SUCCESS) file = std::make_unique<Win32OutputFile>(std::move(handle), path);
    return result == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : result;
}

ErrorCode Win32FileSystem::ReadPermissions(const std::string& path, platform::PermissionList& list) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (const DWORD result = GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                                   nullptr, nullptr, nullptr, &descriptor))
        return result;
    const ScopedLocal owned(descriptor);
    return PermissionListOf(descriptor, list);
}

ErrorCode Win32FileSystem::ReadSecurity(const std::string& path, platform::Security& security) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PSID owner = nullptr;
    if (const DWORD result =
            GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                  &owner, nullptr, nullptr, nullptr, &descriptor))
        return result;
    const ScopedLocal owned(descriptor);
    security.owner.clear();
    if (owner && IsValidSid(owner)) {
        const auto* bytes = static_cast<const std::uint8_t*>(owner);
        security.owner.assign(bytes, bytes + GetLengthSid(owner));
    }
    return PermissionListOf(descriptor, security.list);
}

ErrorCode Win32FileSystem::WritePermissions(const std::string& path, const platform::PermissionList& list) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    std::vector<DWORD> buffer;
    PACL acl = nullptr;
    if (const ErrorCode result = AclOf(list, buffer, acl)) return result;
    return SetNamedSecurityInfoA(const_cast<char*>(path.c_str()), SE_FILE_OBJECT, PermissionParts(list), nullptr,
                                 nullptr, list.present ? acl : nullptr, nullptr);
}

ErrorCode Win32FileSystem::OverwritePlainFile(const std::string& path, std::unique_ptr<platform::OutputFile>& file) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    if (IsDeviceName(path)) return ERROR_FILE_NOT_FOUND;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    constexpr DWORD kNotPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes & kNotPlain) return ERROR_ACCESS_DENIED;
    // Opened with its own attributes, as Windows asks of a hidden or system
    // file, and emptied only once it is known to have this one name.
    ScopedHandle handle;
    const DWORD flags = (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE)) |
                        FILE_FLAG_OPEN_REPARSE_POINT;
    if (const ErrorCode result = OpenDiskFile(path, kOutputAccess, FILE_SHARE_READ, OPEN_EXISTING, handle, flags))
        return result;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.Get(), &info)) return GetLastError();
    if (info.nNumberOfLinks != 1 || (info.dwFileAttributes & kNotPlain)) return ERROR_ACCESS_DENIED;
    if (!SetEndOfFile(handle.Get())) return GetLastError();
    file = std::make_unique<Win32OutputFile>(std::move(handle), path);
    return ERROR_SUCCESS;
}

ErrorCode Win32FileSystem::Attributes(const std::string& path, std::uint32_t& attributes) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    const DWORD found = GetFileAttributesA(path.c_str());
    if (found == INVALID_FILE_ATTRIBUTES) return GetLastError();
    attributes = found;
    return ERROR_SUCCESS;
}

ErrorCode Win32FileSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    return SetFileAttributesA(path.c_str(), attributes) ? ERROR_SUCCESS : GetLastError();
}

ErrorCode Win32FileSystem::Length(const std::string& path, std::uint64_t& length) {
    if (HasNul(path)) return ERROR_INVALID_NAME;
    if (IsDeviceName(path)) return ERROR_FILE_NOT_FOUND;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return GetLastError();
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_FILE_NOT_FOUND;
    length = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return ERROR_SUCCESS;
}

// Windows refuses to replace a file that any other handle has open, even one
// that shares delete access, so the probe shares nothing: any such handle
// makes it fail with a sharing violation.
bool IsHeldOpen(const std::string& path) {
    ScopedHandle probe(CreateFileA(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    return !probe.Valid() && GetLastError() == ERROR_SHARING_VIOLATION;
}

ErrorCode Win32FileSystem::Replace(const std::string& source, const std::string& target) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExA(source.c_str(), target.c_str(), flags)) return ERROR_SUCCESS;
    const ErrorCode result = GetLastError();
    // A file held open by another program fails the move as "access denied",
    // as a read-only one does; the caller's message should name the real cause.
    if (result == ERROR_ACCESS_DENIED && (IsHeldOpen(target) || IsHeldOpen(source))) return ERROR_SHARING_VIOLATION;
    return result;
}

ErrorCode Win32FileSystem::Remove(const std::string& path) {
    return DeleteFileA(path.c_str()) ? ERROR_SUCCESS : GetLastError();
}

ErrorCode Win32FileSystem::FindNormalFile(const std::string& path, std::string& storedName) {
    // Wildcards would make the search match other names than the one asked for.
    if (path.find_first_of("*?") != std::string::npos) return ERROR_INVALID_NAME;
    WIN32_FIND_DATAA data;
    if (!ScopedFind(FindFirstFileA(path.c_str(), &data)).Valid()) return GetLastError();
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_FILE_NOT_FOUND;
    storedName = data.cFileName;
    return ERROR_SUCCESS;
}

void Win32FileSystem::Pause(unsigned milliseconds) { Sleep(milliseconds); }
