#pragma once
// Rewriting the line of the settings file from which its reader takes a key.
#include <span>
#include <string_view>

#include "platform/FileSystem.h"
#include "settings/FileReplacement.h"
#include "settings/SectionScan.h"

// A line that the agent rewrites: its key, and the number of the line that
// holds it in the default file (counted from 1), by which failures name it.
struct RewrittenLine {
    SectionKey key;
    short number;
};

// Replaces the line from which the file's reader takes `line.key` (the last
// matching one, as the last one wins) with `newLine`. `readerKeys` are the
// keys of that reader: their sections decide where a body ends. Every other
// line is copied unchanged, every line ends with CR LF. The new content goes
// over the file through its temporary file (FileReplacement). The copy is
// scanned as the reader scans it; when another program changed the file after
// the key's line was found, it is all done again (three times at most); when
// another program holds the file at the move, it is waited for and done again
// (for about a second). Throws platform::Failure naming the file and the
// cause, also when the file is empty or has no such key line; on failure the
// file is untouched and no temporary file remains.
void ReplaceIniLine(platform::FileSystem& fs, const RewritePaths& paths, const RewrittenLine& line,
                    std::string_view newLine, std::span<const SectionKey> readerKeys = {});
