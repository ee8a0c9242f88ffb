#pragma once
// Names that the file layer never opens.
#include <string_view>

#include "platform/AnsiLetters.h"

namespace platform {

// True for names that Windows maps to a device in every folder ("CON",
// "C:\dir\nul.txt", "com1 .log", "COM1:", "LPT¹") and for the device
// namespace "\\.\": opening a serial port or the console may block, so these
// are never opened. The name is found by letters of the ANSI code page.
bool IsDeviceName(std::string_view path, const AnsiLetters& letters);

}  // namespace platform
