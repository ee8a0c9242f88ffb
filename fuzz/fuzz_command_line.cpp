// The command-line split: the argument text is always a tail of the line
// without leading blanks, and a line made of the module's own path (with or
// without ".exe", unquoted, blanks and all) and a text gives that text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/CommandLine.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Files have no short names here.
std::string SameLongPath(const std::string& path) { return path; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t shape = input.Byte();
    const std::string text(input.Rest());

    // Any line and any module path.
    const std::size_t cut = text.empty() ? 0 : shape % (text.size() + 1);
    const std::string module = text.substr(0, cut);
    const std::string_view any = platform::ArgumentText(text, module, SameLongPath);
    const std::string_view line(text);
    DUR_FUZZ_CHECK(any.size() <= line.size());
    DUR_FUZZ_CHECK(line.ends_with(any));
    DUR_FUZZ_CHECK(any.empty() || !IsBlank(any.front()));

    // The module's path, a blank, then the argument text.
    const std::string arguments = text.substr(cut);
    if (module.empty() || module.front() == '"' || IsBlank(module.back()) ||
        (!arguments.empty() && IsBlank(arguments.front())))
        return 0;
    const bool dropExe = (shape & 0x80) && module.size() > 4 && module.ends_with(".exe");
    const std::string spelled = dropExe ? module.substr(0, module.size() - 4) : module;
    // A path ends where the blanks before its argument text begin.
    if (IsBlank(spelled.back())) return 0;
    const std::string commandLine = spelled + " " + arguments;
    DUR_FUZZ_CHECK(platform::ArgumentText(commandLine, module, SameLongPath) == arguments);
    return 0;
}
