#pragma once
// String helpers shared by every file reader of the agent.
#include <string>
#include <string_view>

// The folder path with "\" appended unless it already ends with one.
std::string AddBackslash(std::string_view folder);

// The value of a settings line "key = value": the characters from the second
// after the first "=" to the end of the line; empty when there are none.
std::string ValueAfterEquals(std::string_view line);
