#pragma once
// The system's ANSI code page: the one of the settings file, the language
// packs and the ANSI window calls.
#include <string>
#include <string_view>

#include "platform/AnsiLetters.h"

namespace platform {

class CodePage {
public:
    virtual ~CodePage() = default;
    // `text` in the ANSI code page. A letter that the code page lacks becomes
    // the code page's best fit ("o" for "ö" where there is no "ö"), or "?".
    virtual std::string ToAnsi(std::wstring_view text) = 0;
    // Which bytes begin a two-byte letter, and how the superscript digits
    // are written: what every rule that looks at path letters needs.
    [[nodiscard]] virtual AnsiLetters Letters() = 0;
};

}  // namespace platform
