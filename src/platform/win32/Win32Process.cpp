#include "platform/win32/Win32Process.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/VersionBlock.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The full path of the running executable.
std::string ModulePath() {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(buffer.size() * 2);  // truncated: try a larger buffer
    }
}

}  // namespace

std::string_view TextAfterProgramPath(std::string_view commandLine) {
    std::size_t pos = 0;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t close = commandLine.find('"', 1);
        pos = close == std::string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
    }
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    return commandLine.substr(pos);
}

std::string FolderOfPath(std::string_view path) {
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string_view::npos) return {};
    std::string folder(path.substr(0, slash));
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

std::string NameWithoutExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.find_last_of('.')));
}

std::string Win32Process::ArgumentText() { return std::string(TextAfterProgramPath(GetCommandLineA())); }

std::string Win32Process::ProgramFolder() { return FolderOfPath(ModulePath()); }

std::string Win32Process::ExecutableName() { return NameWithoutExtension(ModulePath()); }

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

platform::ErrorCode Win32Process::StartProgram(const std::string& path, int showState) {
    // The child sees its own path, quoted, as its command line.
    std::string commandLine = '"' + path + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showState);
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return GetLastError();
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return ERROR_SUCCESS;
}
