#pragma once
// The Run values that make Windows start the agent at logon: the machine-wide
// one first; the user's own where a standard account may not write that one.
// The agent is never registered twice: both values start an agent.
#include <string>
#include <string_view>

#include "platform/FunctionRef.h"
#include "platform/AnsiLetters.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "registry/Registry.h"

inline constexpr std::string_view kStartupSwitch = "-startup";

inline constexpr std::string_view kRunKeyPath = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view kUserRunKeyPath =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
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

// Reads both Run values, each at its whole length. One that holds the agent's own value unquoted, with
// a blank in its path, is written again quoted in the same key; a refused
// write leaves it.
RunValues QuoteOwnRunValues(Registry& registry, const RunKeys& keys, const StartupValue& own);

// What the program of a Run value is, as far as can be told from here.
enum class RunProgram {
    Present,  // a file by that name exists
    Missing,  // nothing to start: an empty value, or no such file on a local disk
    Unknown,  // a network path, a name Windows searches for, or a disk that does not answer
};

// The program a Run value names, split off its arguments as Windows splits a
// command line: a quoted path, or the first text up to a blank that names an
// existing file (".exe" optional), or else the text up to the first blank.
// Only paths on a drive letter are looked at on the disk.
RunProgram RunProgramOf(std::string_view value, platform::FileSystem& fs);

// Whether the agent may be registered machine-wide, to start for every user
// (administrators included) at logon: only when neither its folder nor its
// program file may be changed by an account other than Administrators,
// SYSTEM, TrustedInstaller and the account registering. A file, folder or
// account that cannot be read counts against it.
// The program's path joins its name to the folder by AddBackslash with `letters`.
bool MachineWideAllowed(platform::FileSystem& fs, platform::Process& process, std::string_view programFolder,
                        std::string_view executableName, const platform::AnsiLetters& letters = {});

// Makes sure one Run value, and only one, starts the agent. A value naming a
// program that is missing (a moved or renamed install) starts nothing. When
// neither value starts an agent (the machine-wide one reads "Error" or names
// a missing program, the user's is not the agent's own): a user's value of a
// missing program is replaced in its key where the machine-wide one reads
// "Error"; else the machine-wide value is written (over a missing program's)
// where `machineWideAllowed` says so and the key takes it; else the user's,
// where it reads "Error" or names a missing program. Mends unquoted own
// values as QuoteOwnRunValues does. `machineWideAllowed` is asked only when
// a machine-wide write is at stake.
void RegisterAtLogon(Registry& registry, platform::FileSystem& fs, const RunKeys& keys, const StartupValue& own,
                     FunctionRef<bool()> machineWideAllowed);
