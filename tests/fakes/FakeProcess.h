#pragma once
// The running process: its arguments, folder, name and version as a test sets
// them, and the programs it was asked to start.
#include <string>
#include <utility>
#include <vector>

#include "platform/Process.h"

class FakeProcess : public platform::Process {
public:
    explicit FakeProcess(std::string folder = "C:\\DUR") : programFolder(std::move(folder)) {}
    std::string argumentText;
    std::string programFolder;
    std::string executableName = "DURAgent";
    platform::ErrorCode startResult = 0;
    struct Start {
        std::string path;
        std::string workingFolder;
        int showState;
        bool operator==(const Start&) const = default;
    };
    std::vector<Start> started;

    std::string ArgumentText() override { return argumentText; }
    std::string ProgramFolder() override { return programFolder; }
    std::string ExecutableName() override { return executableName; }
    // Both the agent's path in the program folder unless a test sets them.
    std::wstring unicodeModulePath, ansiModulePathAsUnicode;
    std::wstring UnicodeModulePath() override { return unicodeModulePath.empty() ? WidePath() : unicodeModulePath; }
    std::wstring AnsiModulePathAsUnicode() override {
        return ansiModulePathAsUnicode.empty() ? WidePath() : ansiModulePathAsUnicode;
    }
    // The account the agent runs as; `userAccountFails`: reading it fails with the code.
    platform::AccountId userAccount = kUser;
    platform::ErrorCode userAccountFails = 0;
    platform::ErrorCode UserAccount(platform::AccountId& account) override {
        if (userAccountFails) return userAccountFails;
        account = userAccount;
        return 0;
    }
    // S-1-5-21-1-2-3-1001: an account of this machine.
    static inline const platform::AccountId kUser = {1, 5, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 1, 0,
                                                     0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xE9, 3, 0, 0};
    platform::Version version{0, 7, 8};
    platform::Version OwnVersion() override { return version; }
    platform::ErrorCode StartProgram(const std::string& path, const std::string& workingFolder,
                                     int showState) override {
        started.push_back({path, workingFolder, showState});
        return startResult;
    }

private:
    // The agent's path in the program folder, widened letter by letter.
    std::wstring WidePath() const {
        const std::string path = programFolder + "\\" + executableName + ".exe";
        return std::wstring(path.begin(), path.end());
    }
};
