#pragma once
// Reading a process's command line and the path of its executable: pure text
// rules, shared by the Windows layer and the tests.
#include <string>
#include <string_view>

#include "platform/FunctionRef.h"
#include "platform/AnsiLetters.h"

namespace platform {

// Expands the short (8.3) names in a path that exists; any other path comes
// back as it was given.
using LongPathOf = FunctionRef<std::string(const std::string& path)>;

// True when two paths name the same file as the file system compares names:
// ignoring case, by the system's own case table.
using SamePath = FunctionRef<bool(std::string_view, std::string_view)>;
// The case rule for ASCII letters alone; the Windows layer gives the system's.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The text after the program's own path in the command line of the program
// whose path is `modulePath`. Windows starts a program from a line whose
// unquoted path holds blanks by trying the text up to each blank in turn; so
// the first such text that names the module (by `samePath`, short names
// expanded, ".exe" optional) is the path. Where none does, the path is quoted
// or ends at the first blank. Blanks after the path are skipped.
std::string_view ArgumentText(std::string_view commandLine, std::string_view modulePath, const LongPathOf& longPathOf,
                              const SamePath& samePath = SameIgnoringAsciiCase);

// The text after a program path that is quoted or ends at the first blank,
// leading blanks skipped.
std::string_view TextAfterProgramPath(std::string_view commandLine);

// The folder of a file path: everything before its last "\" letter (a
// letter of the ANSI code page, not the second byte of one); no trailing "\"
// unless it is a root ("C:\").
std::string FolderOfPath(std::string_view path, const AnsiLetters& letters);
// The file name of a path without its extension, both found by letters.
std::string NameWithoutExtension(std::string_view path, const AnsiLetters& letters);

}  // namespace platform
