#pragma once
// The running process and program starts through kernel32.
#include <string>
#include <string_view>

#include "platform/Process.h"

class Win32Process final : public platform::Process {
public:
    std::string ArgumentText() override;
    std::string ProgramFolder() override;
    std::string ExecutableName() override;
    platform::Version OwnVersion() override;
    platform::ErrorCode StartProgram(const std::string& path, int showState) override;
};

// The text of a command line after the program path, which is quoted or ends
// at the first blank; leading blanks of the rest are skipped.
std::string_view TextAfterProgramPath(std::string_view commandLine);
// The folder of a file path: no trailing "\" unless it is a root ("C:\").
std::string FolderOfPath(std::string_view path);
// The file name of a path without its extension.
std::string NameWithoutExtension(std::string_view path);
