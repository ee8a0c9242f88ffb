#pragma once
// Rewriting one line of the settings file by its number.
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

// Replaces line `lineNumber` (from 1) of the settings file with `newLine`;
// every other line is copied unchanged, every line ends with CR LF. The new
// content is written to "wexdur.bak", flushed, and moved over the settings
// file in one step. Throws platform::Failure naming the file and the cause;
// on failure the settings file is untouched and no "wexdur.bak" remains.
void ReplaceIniLine(platform::FileSystem& fs, std::string_view programFolder, short lineNumber,
                    std::string_view newLine);

// Writes `lines` (each followed by CR LF) to `tempPath`, flushes it and moves
// it over `path`. On failure removes `tempPath`, leaves `path` untouched and
// throws platform::Failure.
void WriteLinesReplacing(platform::FileSystem& fs, const std::string& path,
                         const std::string& tempPath, const std::vector<std::string>& lines);
