/*
 * Declares the Windows backend of platform::FileSystem: opening, creating, replacing and removing
 * files, reading and writing their permission lists and security, reading and setting attributes
 * and length, and finding a file's stored name. Each call reports a platform::ErrorCode and hands
 * its results back through out-parameters. IsHeldOpen stands outside the class as a free function.
 */
#pragma once
// The file system of Windows through the ANSI file calls of kernel32.
#include <string>

#include "platform/FileSystem.h"

// True when another handle, of any sharing, has the file open.
bool IsHeldOpen(const std::string& path);

// Every public member overrides platform::FileSystem, so callers reach these calls only through
// that interface.
class Win32FileSystem final : public platform::FileSystem {
public:
    platform::ErrorCode OpenForRead(const std::string& path, std::unique_ptr<platform::InputFile>& file) override;
    platform::ErrorCode OpenToReplace(const std::string& path, std::unique_ptr<platform::InputFile>& file) override;
    platform::ErrorCode CreateNew(const std::string& path, std::unique_ptr<platform::OutputFile>& file) override;
    platform::ErrorCode ReadPermissions(const std::string& path, platform::PermissionList& list) override;
    platform::ErrorCode WritePermissions(const std::string& path, const platform::PermissionList& list) override;
    platform::ErrorCode ReadSecurity(const std::string& path, platform::Security& security) override;
    platform::ErrorCode OverwritePlainFile(const std::string& path,
                                           std::unique_ptr<platform::OutputFile>& file) override;
    platform::ErrorCode Attributes(const std::string& path, std::uint32_t& attributes) override;
    platform::ErrorCode SetAttributes(const std::string& path, std::uint32_t attributes) override;
    platform::ErrorCode Length(const std::string& path, std::uint64_t& length) override;
    platform::ErrorCode Replace(const std::string& source, const std::string& target) override;
    platform::ErrorCode Remove(const std::string& path) override;
    platform::ErrorCode FindNormalFile(const std::string& path, std::string& storedName) override;
    // Pause is the only member that returns no error code.
    void Pause(unsigned milliseconds) override;
};
