#pragma once
// The running process and starting other programs.
#include <cstdint>
#include <string>

#include "platform/Failure.h"
#include "platform/Permissions.h"

namespace platform {

struct Version {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

inline constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

class Process {
public:
    virtual ~Process() = default;
    // The command-line argument text: everything after the program path.
    virtual std::string ArgumentText() = 0;
    // The folder of the running executable, without a trailing "\" unless it
    // is a root folder such as "C:\".
    virtual std::string ProgramFolder() = 0;
    // The executable's file name without its extension.
    virtual std::string ExecutableName() = 0;
    // The executable's full path as the Unicode calls give it.
    virtual std::wstring UnicodeModulePath() = 0;
    // The executable's full path as the ANSI calls give it, turned back into
    // Unicode with the ANSI code page; it differs from UnicodeModulePath where
    // the code page lacks a letter of the path.
    virtual std::wstring AnsiModulePathAsUnicode() = 0;
    // The account the process runs as.
    [[nodiscard]] virtual ErrorCode UserAccount(AccountId& account) = 0;
    // The major, minor and revision numbers of the executable's version.
    virtual Version OwnVersion() = 0;
    // Starts a program by path in the working folder given, without waiting
    // for it; on success gives back the started process's id.
    [[nodiscard]] virtual ErrorCode StartProgram(const std::string& path, const std::string& workingFolder,
                                                 int showState, std::uint32_t& processId) = 0;
    // Lets that process bring a window of its own to the foreground
    // (AllowSetForegroundWindow), as this process may at the moment.
    virtual void LetComeToForeground(std::uint32_t processId) = 0;
};

}  // namespace platform
