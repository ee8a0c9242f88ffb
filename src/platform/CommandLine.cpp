/*
 * Splits a command line into the program's path and the text after it, and takes the folder and
 * the bare name out of a path. The path rules search through AnsiLetters, so the second byte of a
 * two-byte letter is never taken for "\\".
 */
#include "platform/CommandLine.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view SkipBlanks(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return text.substr(pos);
}

// Only A to Z fold, so bytes above 127 must match exactly.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

std::string_view TextAfterProgramPath(std::string_view commandLine) {
    std::size_t pos = 0;
    if (!commandLine.empty() && commandLine.front() == '"') {
        const std::size_t close = commandLine.find('"', 1);
        // A quote that never closes makes the whole line the path, which leaves no argument text.
        pos = close == std::string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
    }
    return SkipBlanks(commandLine.substr(pos));
}

std::string_view ArgumentText(std::string_view commandLine, std::string_view modulePath, const LongPathOf& longPathOf,
                              const SamePath& samePath) {
    // These cases take the plain rule directly, without asking the file system about any
    // candidate.
    if (commandLine.empty() || commandLine.front() == '"' || modulePath.empty())
        return TextAfterProgramPath(commandLine);
    const std::string module = longPathOf(std::string(modulePath));
    const auto names = [&](std::string_view candidate) {
        const std::string path(candidate);
        return samePath(longPathOf(path), module) || samePath(longPathOf(std::string(path).append(".exe")), module);
    };
    // Expanding short names never shortens a path, so no text longer than
    // the module's long path can name it.
    for (std::size_t end = 0; end <= commandLine.size() && end <= module.size(); ++end) {
        // A candidate ends only where a run of non-blanks stops, before a blank or at the line's
        // end. In "C:\\My Prog\\p.exe x", "C:\\My" is tried first, then "C:\\My Prog\\p.exe", and
        // the first that names the module wins.
        if (end < commandLine.size() && !IsBlank(commandLine[end])) continue;
        if (end == 0 || IsBlank(commandLine[end - 1])) continue;  // no text ends here
        if (names(commandLine.substr(0, end))) return SkipBlanks(commandLine.substr(end));
    }
    return TextAfterProgramPath(commandLine);
}

std::string FolderOfPath(std::string_view path, const AnsiLetters& letters) {
    const std::size_t slash = letters.FindLastOf(path, "\\");
    if (slash == std::string_view::npos) return {};
    // A drive's root keeps its "\\": "C:" alone is the drive's current folder.
    const bool root = slash == 2 && path[1] == ':' && !letters.IsLeadByte(path[0]);
    return std::string(path.substr(0, root ? slash + 1 : slash));
}

std::string NameWithoutExtension(std::string_view path, const AnsiLetters& letters) {
    const std::size_t slash = letters.FindLastOf(path, "\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot, npos makes substr keep the whole name. "a\\b.c.txt" gives "b.c".
    return std::string(name.substr(0, letters.FindLastOf(name, ".")));
}

}  // namespace platform
