#pragma once
// A program folder that the ANSI code page cannot spell. The agent works with
// ANSI paths; in a folder named in another script (Japanese on a Western
// system, say) those come back with "?" or a best-fit letter in place of each
// letter the code page lacks, and point nowhere. Such a start is refused
// before anything is written.
#include <optional>
#include <string>
#include <string_view>

// The message that refuses the start, naming the folder as the user sees it
// (or the whole path, when only the file name is at fault); nothing when the
// ANSI path, turned back into Unicode, is exactly the Unicode path. Either
// path empty (it could not be read) refuses nothing.
std::optional<std::wstring> UnspellablePathMessage(std::wstring_view unicodePath, std::wstring_view ansiPathAsUnicode);

// The title of that message.
inline constexpr std::wstring_view kUnspellablePathTitle = L"DURAgent";
