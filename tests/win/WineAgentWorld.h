#pragma once
// The bad input cases' agent over Windows' own file system and registry
// calls, with what the program always has under Wine: the account the tests
// run as, which owns the test folders, and the agent's own program file in
// its folder (the start-up reads both before it registers the agent
// machine-wide).
#include <windows.h>

#include <string>

#include "TestFolder.h"
#include "bad_input_cases.h"
#include "platform/win32/Win32Process.h"

struct WineAgentWorld : bad_input::AgentWorld {
    WineAgentWorld(platform::FileSystem& outsideFs, platform::RegistryApi& outsideRegistryApi, std::string folder)
        : AgentWorld(outsideFs, outsideRegistryApi, std::move(folder)) {
        process.userAccountFails = Win32Process().UserAccount(process.userAccount);
        const std::string program = process.programFolder + "\\" + process.executableName + ".exe";
        if (GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES) WriteBytes(program, "MZ");
    }
};
