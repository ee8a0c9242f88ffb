/*
 * Builds the message that refuses a start whose path's ANSI spelling differs from its Unicode one.
 * It names the folder when the two folders differ, and otherwise the whole path. Each folder is
 * split off at the last backslash.
 */
#include "shell/ModulePath.h"

namespace {

// The folder of a path: no trailing "\" unless it is a root ("C:\").
std::wstring_view FolderOf(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring_view::npos) return {};
    // Example: "C:\a.exe" has its slash at 2 and keeps "C:\"; "C:\x\a.exe" gives "C:\x"; a path
    // without any backslash gives an empty folder.
    return path.substr(0, slash == 2 && path[1] == L':' ? slash + 1 : slash);
}

constexpr std::wstring_view kFolderStart = L"DURAgent cannot run from the folder\n\n";
constexpr std::wstring_view kFolderEnd =
    L"\n\nbecause its name has letters that the system's language settings cannot spell for DURAgent. Move "
    L"DURAgent to a folder whose name has none of them, and start it again.";
constexpr std::wstring_view kFileStart = L"DURAgent cannot run as\n\n";
constexpr std::wstring_view kFileEnd =
    L"\n\nbecause its file name has letters that the system's language settings cannot spell for DURAgent. Give it "
    L"a name without them, and start it again.";

std::wstring Message(std::wstring_view start, std::wstring_view path, std::wstring_view end) {
    std::wstring message(start);
    message.append(path).append(end);
    return message;
}

}  // namespace

std::optional<std::wstring> UnspellablePathMessage(std::wstring_view unicodePath, std::wstring_view ansiPathAsUnicode) {
    // Equal spellings mean the code page spelled every letter; an empty path means one could not
    // be read. Neither refuses the start.
    if (unicodePath.empty() || ansiPathAsUnicode.empty() || unicodePath == ansiPathAsUnicode) return std::nullopt;
    const std::wstring_view folder = FolderOf(unicodePath);
    // The letters are missing from the folder's name, or else from the file's own.
    if (folder != FolderOf(ansiPathAsUnicode)) return Message(kFolderStart, folder, kFolderEnd);
    return Message(kFileStart, unicodePath, kFileEnd);
}
