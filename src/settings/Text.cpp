#include "settings/Text.h"

std::string AddBackslash(std::string_view folder, const platform::AnsiLetters& letters) {
    std::string path(folder);
    if (!letters.EndsWith(path, '\\')) path += '\\';
    return path;
}

std::string PathInFolder(std::string_view folder, std::string_view name, const platform::AnsiLetters& letters) {
    std::string path = AddBackslash(folder, letters);
    path.append(name);
    return path;
}

std::string ValueAfterEquals(std::string_view line) {
    // The value starts two characters after the first "=" (the blank of
    // " = " is skipped without being checked).
    const std::size_t eq = line.find('=');
    const std::size_t start = eq == std::string_view::npos ? 1 : eq + 2;
    if (start > line.size()) return {};
    return std::string(line.substr(start));
}
