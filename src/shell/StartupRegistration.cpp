#include "shell/StartupRegistration.h"

#include <cctype>

#include "platform/CommandLine.h"
#include "settings/Text.h"

namespace {

// Rewrites `value` quoted when it is the agent's own value unquoted.
void QuoteIfOwnUnquoted(Registry& registry, std::string_view keyPath, std::string& value, const StartupValue& own) {
    if (own.unquoted == own.quoted || value != own.unquoted) return;
    if (registry.RegWriteString(keyPath, std::string(kRunValueName), own.quoted)) value = own.quoted;
}

bool OnDriveLetter(std::string_view path) {
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\';
}

// A file's state on a local disk; a folder is no program.
RunProgram FileState(platform::FileSystem& fs, const std::string& path) {
    std::uint32_t attributes = 0;
    const platform::ErrorCode code = fs.Attributes(path, attributes);
    if (code == platform::error::kSuccess)
        return (attributes & platform::attribute::kDirectory) ? RunProgram::Missing : RunProgram::Present;
    if (code == platform::error::kFileNotFound || code == platform::error::kPathNotFound) return RunProgram::Missing;
    return RunProgram::Unknown;
}

// The file itself, or the file with ".exe" added, as Windows tries both.
RunProgram ProgramState(platform::FileSystem& fs, const std::string& path) {
    const RunProgram plain = FileState(fs, path);
    if (plain == RunProgram::Present) return plain;
    const RunProgram withExe = FileState(fs, std::string(path).append(".exe"));
    if (withExe == RunProgram::Present) return withExe;
    return plain == RunProgram::Missing && withExe == RunProgram::Missing ? RunProgram::Missing : RunProgram::Unknown;
}

// Another program's value, whose program is missing.
bool NamesMissingProgram(const std::string& value, const StartupValue& own, platform::FileSystem& fs) {
    if (value == kRegistryError || value == own.quoted || value == own.unquoted) return false;
    return RunProgramOf(value, fs) == RunProgram::Missing;
}

// The agent's own executable in the program folder.
std::string ProgramPath(std::string_view programFolder, std::string_view executableName,
                        const platform::AnsiLetters& letters) {
    std::string path = PathInFolder(programFolder, executableName, letters);
    path.append(".exe");
    return path;
}

}  // namespace

RunProgram RunProgramOf(std::string_view value, platform::FileSystem& fs) {
    const std::string_view start = value.substr(value.starts_with('"') ? 1 : 0);
    if (start.starts_with("\\\\")) return RunProgram::Unknown;  // a network path is not asked at logon
    // The program path ends where its arguments begin, by the rule of the
    // agent's own command line, with "names an existing file" for "names
    // this program".
    const auto noLongNames = [](const std::string& path) { return path; };
    const auto existing = [&fs](std::string_view candidate, std::string_view) {
        return OnDriveLetter(candidate) && FileState(fs, std::string(candidate)) == RunProgram::Present;
    };
    const std::string_view arguments = platform::ArgumentText(value, value, noLongNames, existing);
    std::string_view path = value.substr(0, value.size() - arguments.size());
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.remove_suffix(1);
    if (path.starts_with('"')) path.remove_prefix(1);
    if (path.ends_with('"')) path.remove_suffix(1);
    if (path.empty()) return RunProgram::Missing;
    if (!OnDriveLetter(path)) return RunProgram::Unknown;
    return ProgramState(fs, std::string(path));
}

bool MachineWideAllowed(platform::FileSystem& fs, platform::Process& process, std::string_view programFolder,
                        std::string_view executableName, const platform::AnsiLetters& letters) {
    platform::AccountId user;
    if (process.UserAccount(user) != platform::error::kSuccess) return false;
    const std::string program = ProgramPath(programFolder, executableName, letters);
    for (const std::string& path : {std::string(programFolder), program}) {
        platform::Security security;
        if (fs.ReadSecurity(path, security) != platform::error::kSuccess || platform::WritableByOthers(security, user))
            return false;
    }
    return true;
}

StartupValue StartupValueOf(std::string_view programFolder, std::string_view executableName,
                            const platform::AnsiLetters& letters) {
    const std::string path = ProgramPath(programFolder, executableName, letters);

    // A path with a blank is quoted, so that Windows does not take its
    // first word for the program.
    StartupValue value{path, path};
    if (path.find(' ') != std::string::npos) value.quoted.insert(0, 1, '"').push_back('"');
    for (std::string* text : {&value.quoted, &value.unquoted}) text->append(" ").append(kStartupSwitch);
    return value;
}

RunValues QuoteOwnRunValues(Registry& registry, const RunKeys& keys, const StartupValue& own) {
    const std::string name(kRunValueName);
    // At their whole length: the agent's own value outgrows the registry
    // reader's 255 characters in a folder some 230 characters long.
    RunValues values{registry.RegReadWholeString(keys.machine, name), registry.RegReadWholeString(keys.user, name)};
    QuoteIfOwnUnquoted(registry, keys.machine, values.machine, own);
    QuoteIfOwnUnquoted(registry, keys.user, values.user, own);
    return values;
}

void RegisterAtLogon(Registry& registry, platform::FileSystem& fs, const RunKeys& keys, const StartupValue& own,
                     FunctionRef<bool()> machineWideAllowed) {
    const RunValues values = QuoteOwnRunValues(registry, keys, own);
    // A value naming a missing program starts nothing. Only when neither
    // value starts this agent is one written, so that it starts once.
    const bool machineMissing = NamesMissingProgram(values.machine, own, fs);
    if (values.machine != kRegistryError && !machineMissing) return;
    if (values.user == own.quoted || values.user == own.unquoted) return;
    const bool userMissing = NamesMissingProgram(values.user, own, fs);
    const std::string name(kRunValueName);
    const auto writeUser = [&] { return registry.RegWriteString(keys.user, name, own.quoted); };
    // A moved install's value is replaced in its own key.
    if (userMissing && !machineMissing && writeUser()) return;
    if (machineWideAllowed() && registry.RegWriteString(keys.machine, name, own.quoted)) return;
    if (values.user == kRegistryError || userMissing) (void)writeUser();
}
