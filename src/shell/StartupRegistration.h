#pragma once
// The Run values that make Windows start the agent at logon: the machine-wide
// one first; the user's own where a standard account may not write that one.
// The agent is never registered twice: both values start an agent.
#include <string>
#include <string_view>

#include "platform/AnsiLetters.h"
#include "registry/Registry.h"

inline constexpr std::string_view kStartupSwitch = "-startup";

inline constexpr std::string_view kRunKeyPath = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view kUserRunKeyPath = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view kRunValueName = "DURAgent";

struct RunKeys {
    std::string_view machine;
    std::string_view user;
};
inline constexpr RunKeys kRunKeys{kRunKeyPath, kUserRunKeyPath};

// The agent's own value in both spellings: the executable's path and
// " -startup"; quoted when the path holds a blank, or Windows would try the
// text before the blank as a program first. Earlier agents wrote it unquoted.
struct StartupValue {
    std::string quoted;
    std::string unquoted;
};
// The path joins the executable's name to the folder by AddBackslash with
// `letters`, the ANSI code page's.
StartupValue StartupValueOf(std::string_view programFolder, std::string_view executableName,
                            const platform::AnsiLetters& letters = {});

struct RunValues {
    std::string machine;
    std::string user;
};

// Reads both Run values. One that holds the agent's own value unquoted, with
// a blank in its path, is written again quoted in the same key; a refused
// write leaves it.
RunValues QuoteOwnRunValues(Registry& registry, const RunKeys& keys, const StartupValue& own);

// Makes sure one Run value starts the agent: when neither holds one (the
// machine-wide one reads "Error", the user's is not the agent's own), writes
// the machine-wide one, and the user's when that is refused and the user's
// reads "Error". Mends unquoted own values as QuoteOwnRunValues does.
void RegisterAtLogon(Registry& registry, const RunKeys& keys, const StartupValue& own);
