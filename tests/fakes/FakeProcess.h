#pragma once
// The running process: its arguments, folder, name and version as a test sets
// them, and the programs it was asked to start.
#include <cstdint>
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
    std::uint32_t nextProcessId = 0x1F40;  // the id each start gives, counting up
    struct Start {
        std::string path;
        std::string workingFolder;
        int showState;
        bool operator==(const Start&) const = default;
    };
    std::vector<Start> started;
    // In call order: "start <id>" for each start that succeeded, "start failed"
    // for one that did not, "foreground <id>" for each process let to the foreground.
    std::vector<std::string> log;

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
    static inline const platform::AccountId kUser = {1, 5, 0, 0, 0, 0, 0, 5, 21, 0, 0,    0, 1, 0,
                                                     0, 0, 2, 0, 0, 0, 3, 0, 0,  0, 0xE9, 3, 0, 0};
    platform::Version version{0, 7, 8};
    platform::Version OwnVersion() override { return version; }
    platform::ErrorCode StartProgram(const std::string& path, const std::string& workingFolder, int showState,
                                     std::uint32_t& processId) override {
        started.push_back({path, workingFolder, showState});
        if (startResult) {
            log.push_back("start failed");
            return startResult;
        }
        log.push_back("start " + std::to_string(nextProcessId));
        processId = nextProcessId++;
        return platform::error::kSuccess;
    }
    void LetComeToForeground(std::uint32_t processId) override {
        log.push_back("foreground " + std::to_string(processId));
    }

private:
    // The agent's path in the program folder, widened letter by letter.
    std::wstring WidePath() const {
        const std::string path = programFolder + "\\" + executableName + ".exe";
        return std::wstring(path.begin(), path.end());
    }
};
