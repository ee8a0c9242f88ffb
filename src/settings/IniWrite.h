#pragma once
// Rewriting one line of the settings file by its number.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"
#include "settings/SectionScan.h"

// A file and the temporary file beside it through which it is rewritten.
struct RewritePaths {
    std::string file;
    std::string temp;
};

// Replaces line `lineNumber` (from 1) of the file with `newLine`, provided
// that line is the one from which the file's reader takes `key`; otherwise
// the line that the reader takes `key` from is replaced (the last matching
// one, as the last one wins). `readerKeys` are the keys of that reader: their
// sections decide where a body ends. Every other line is copied unchanged,
// every line ends with CR LF. The new content is written to the temporary
// file, flushed, and moved over the file in one step. The copy is scanned as
// the reader scans it; when another program changed the file after the key's
// line was found, it is all done again (three times at most); when another
// program holds the file at the move, it is waited for and done again (for
// about a second). Throws platform::Failure naming the file and the cause,
// also when the file is empty or has no such key line; on failure the file is
// untouched and no temporary file remains.
void ReplaceIniLine(platform::FileSystem& fs, const RewritePaths& paths, short lineNumber, std::string_view newLine,
                    const SectionKey& key, std::span<const SectionKey> readerKeys = {});

// Writes `lines` (each followed by CR LF) to the temporary file, flushes it
// and moves it over the file. Gives false, with the file untouched and the
// temporary file removed, when another program holds the file at the move.
// On failure removes the temporary file, leaves the file untouched and throws
// platform::Failure.
[[nodiscard]] bool WriteLinesReplacing(platform::FileSystem& fs, const RewritePaths& paths, const std::vector<std::string>& lines);
