#pragma once
// String helpers shared by every file reader of the agent.
#include <string>
#include <string_view>

#include "platform/AnsiLetters.h"

// The folder path with "\" appended unless its last letter is "\" (a
// letter of the ANSI code page: in "C:\機能" the last byte is a "\", the
// last letter is not).
std::string AddBackslash(std::string_view folder, const platform::AnsiLetters& letters);

// The file `name` in `folder`: the name joined to the folder by AddBackslash.
std::string PathInFolder(std::string_view folder, std::string_view name, const platform::AnsiLetters& letters);

// The value of a settings line "key = value": the characters from the second
// after the first "=" to the end of the line; empty when there are none.
std::string ValueAfterEquals(std::string_view line);
