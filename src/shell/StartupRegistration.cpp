#include "shell/StartupRegistration.h"

#include "settings/Text.h"

namespace {

// Rewrites `value` quoted when it is the agent's own value unquoted.
void QuoteIfOwnUnquoted(Registry& registry, std::string_view keyPath, std::string& value, const StartupValue& own) {
    if (own.unquoted == own.quoted || value != own.unquoted) return;
    if (registry.RegWriteString(std::string(keyPath), std::string(kRunValueName), own.quoted)) value = own.quoted;
}

}  // namespace

StartupValue StartupValueOf(std::string_view programFolder, std::string_view executableName,
                            const platform::AnsiLetters& letters) {
    const std::string path = AddBackslash(programFolder, letters) + std::string(executableName) + ".exe";
    const std::string arguments = " " + std::string(kStartupSwitch);
    const bool blank = path.find(' ') != std::string::npos;
    return {(blank ? "\"" + path + "\"" : path) + arguments, path + arguments};
}

RunValues QuoteOwnRunValues(Registry& registry, const RunKeys& keys, const StartupValue& own) {
    const std::string name(kRunValueName);
    RunValues values{registry.RegReadString(std::string(keys.machine), name),
                     registry.RegReadString(std::string(keys.user), name)};
    QuoteIfOwnUnquoted(registry, keys.machine, values.machine, own);
    QuoteIfOwnUnquoted(registry, keys.user, values.user, own);
    return values;
}

void RegisterAtLogon(Registry& registry, const RunKeys& keys, const StartupValue& own) {
    const RunValues values = QuoteOwnRunValues(registry, keys, own);
    if (values.machine != kRegistryError) return;
    if (values.user == own.quoted || values.user == own.unquoted) return;
    const std::string name(kRunValueName);
    if (registry.RegWriteString(std::string(keys.machine), name, own.quoted)) return;
    if (values.user == kRegistryError) (void)registry.RegWriteString(std::string(keys.user), name, own.quoted);
}
