#include "shell/ModulePath.h"

namespace {

// The folder of a path: no trailing "\" unless it is a root ("C:\").
std::wstring_view FolderOf(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring_view::npos) return {};
    return path.substr(0, slash == 2 && path[1] == L':' ? slash + 1 : slash);
}

}  // namespace

std::optional<std::wstring> UnspellablePathMessage(std::wstring_view unicodePath, std::wstring_view ansiPathAsUnicode) {
    if (unicodePath.empty() || ansiPathAsUnicode.empty() || unicodePath == ansiPathAsUnicode) return std::nullopt;
    const std::wstring_view folder = FolderOf(unicodePath);
    if (folder != FolderOf(ansiPathAsUnicode)) {
        return L"DURAgent cannot run from the folder\n\n" + std::wstring(folder) +
               L"\n\nbecause its name has letters that the system's language settings cannot spell for "
               L"DURAgent. Move DURAgent to a folder whose name has none of them, and start it again.";
    }
    return L"DURAgent cannot run as\n\n" + std::wstring(unicodePath) +
           L"\n\nbecause its file name has letters that the system's language settings cannot spell for "
           L"DURAgent. Give it a name without them, and start it again.";
}
