#pragma once
// Names that the file layer never opens.
#include <string_view>

namespace platform {

// True for names that Windows maps to a device in every folder ("CON",
// "C:\dir\nul.txt", "com1 .log", "COM1:") and for the device namespace "\\.\":
// opening a serial port or the console may block, so these are never opened.
bool IsDeviceName(std::string_view path);

}  // namespace platform
