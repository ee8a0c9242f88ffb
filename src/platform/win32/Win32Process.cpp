#include "platform/win32/Win32Process.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/VersionBlock.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32CodePage.h"

namespace {

// The full path of the running executable through GetModuleFileNameA or W.
template <class Char>
std::basic_string<Char> ModulePathThrough(DWORD(WINAPI* getModuleFileName)(HMODULE, Char*, DWORD)) {
    std::vector<Char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = getModuleFileName(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::basic_string<Char>(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // truncated: try a larger buffer
    }
}

std::string ModulePath() { return ModulePathThrough<char>(GetModuleFileNameA); }

// The path with its short (8.3) names expanded; as given when it names nothing.
std::string LongPath(const std::string& path) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetLongPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return path;
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(length);  // the size needed, with the NUL
    }
}

}  // namespace

bool SameAnsiPath(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    const std::wstring wideA = AnsiToUnicode(a);
    const std::wstring wideB = AnsiToUnicode(b);
    if (wideA.empty() || wideB.empty()) return false;
    return CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                static_cast<int>(wideB.size()), TRUE) == CSTR_EQUAL;
}

std::string Win32Process::ArgumentText() {
    return std::string(platform::ArgumentText(GetCommandLineA(), ModulePath(), LongPath, SameAnsiPath));
}

std::string Win32Process::ProgramFolder() { return platform::FolderOfPath(ModulePath(), Win32CodePage().Letters()); }

std::string Win32Process::ExecutableName() {
    return platform::NameWithoutExtension(ModulePath(), Win32CodePage().Letters());
}

std::wstring Win32Process::UnicodeModulePath() { return ModulePathThrough<wchar_t>(GetModuleFileNameW); }

std::wstring Win32Process::AnsiModulePathAsUnicode() { return AnsiToUnicode(ModulePath()); }

platform::ErrorCode Win32Process::UserAccount(platform::AccountId& account) {
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw)) return GetLastError();
    const ScopedHandle token(raw);
    DWORD size = 0;
    (void)GetTokenInformation(token.Get(), TokenUser, nullptr, 0, &size);
    if (size < sizeof(TOKEN_USER)) return GetLastError();
    // Whole DWORDs keep the record aligned; it takes the size asked for.
    std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    if (!GetTokenInformation(token.Get(), TokenUser, buffer.data(), size, &size)) return GetLastError();
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    if (!IsValidSid(sid)) return ERROR_INVALID_SID;
    const auto* bytes = static_cast<const std::uint8_t*>(sid);
    account.assign(bytes, bytes + GetLengthSid(sid));
    return ERROR_SUCCESS;
}

platform::Version Win32Process::OwnVersion() {
    // Straight from the executable's own resource section: VERSION.dll is not
    // a known DLL, and a program importing it would load one planted beside it.
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(16));  // RT_VERSION
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return {};
    const auto block = std::span(static_cast<const std::uint8_t*>(bytes), SizeofResource(nullptr, found));
    const std::optional<platform::FileVersion> version = platform::FixedFileVersion(block);
    return version ? platform::ShownVersion(*version) : platform::Version{};
}

platform::ErrorCode Win32Process::StartProgram(const std::string& path, const std::string& workingFolder, int showState,
                                               std::uint32_t& processId) {
    // The child sees its own path, quoted, as its command line.
    std::string commandLine = '"' + path + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showState);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, workingFolder.c_str(),
                        &startup, &started))
        return GetLastError();
    // Not waited for: both handles go at once.
    const ScopedHandle thread(started.hThread), process(started.hProcess);
    processId = started.dwProcessId;
    return ERROR_SUCCESS;
}

void Win32Process::LetComeToForeground(std::uint32_t processId) {
    (void)AllowSetForegroundWindow(processId);  // refused when this process may not either: it stays behind
}
