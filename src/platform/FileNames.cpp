#include "platform/FileNames.h"

#include <algorithm>
#include <array>
#include <string>

namespace platform {

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The device digits: 1 to 9, and the superscript digits ¹ ² ³ where the
// code page can write them.
bool IsDeviceDigit(std::string_view digit, const AnsiLetters& letters) {
    if (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') return true;
    const auto& superscripts = letters.SuperscriptDigits();
    return !digit.empty() && std::find(superscripts.begin(), superscripts.end(), digit) != superscripts.end();
}

}  // namespace

bool IsDeviceName(std::string_view path, const AnsiLetters& letters) {
    if (path.starts_with("\\\\.\\")) return true;
    while (letters.EndsWith(path, ':')) path.remove_suffix(1);  // "COM1:" is COM1
    const auto slash = letters.FindLastOf(path, "\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, letters.FindFirstOf(name, "."));
    while (letters.EndsWith(name, ' ')) name.remove_suffix(1);
    // Only ASCII letters change case: a byte of a two-byte letter is never
    // one of a device's name.
    std::string upper(name);
    for (std::size_t pos = 0; pos < upper.size(); pos += letters.LetterLength(upper, pos))
        if (letters.LetterLength(upper, pos) == 1) upper[pos] = UpperAscii(upper[pos]);
    static constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(kPlain.begin(), kPlain.end(), upper) != kPlain.end()) return true;
    const std::string_view view(upper);
    return (view.starts_with("COM") || view.starts_with("LPT")) && IsDeviceDigit(view.substr(3), letters);
}

}  // namespace platform
