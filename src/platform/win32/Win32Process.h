#pragma once
// The running process and program starts through kernel32.
#include <string>
#include <string_view>

#include "platform/Process.h"

// True when the file system takes two ANSI paths for the same name: compared
// ignoring case by the system's case table (as NTFS compares names), not the
// user's language.
bool SameAnsiPath(std::string_view a, std::string_view b);

class Win32Process final : public platform::Process {
public:
    std::string ArgumentText() override;
    std::string ProgramFolder() override;
    std::string ExecutableName() override;
    std::wstring UnicodeModulePath() override;
    std::wstring AnsiModulePathAsUnicode() override;
    platform::ErrorCode UserAccount(platform::AccountId& account) override;
    platform::Version OwnVersion() override;
    platform::ErrorCode StartProgram(const std::string& path, const std::string& workingFolder, int showState,
                                     std::uint32_t& processId) override;
    void LetComeToForeground(std::uint32_t processId) override;
};
