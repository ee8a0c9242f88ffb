#pragma once
// The running process and program starts through kernel32.
#include <string>

#include "platform/Process.h"

class Win32Process final : public platform::Process {
public:
    std::string ArgumentText() override;
    std::string ProgramFolder() override;
    std::string ExecutableName() override;
    std::wstring UnicodeModulePath() override;
    std::wstring AnsiModulePathAsUnicode() override;
    platform::Version OwnVersion() override;
    platform::ErrorCode StartProgram(const std::string& path, const std::string& workingFolder,
                                     int showState) override;
};
