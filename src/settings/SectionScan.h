#pragma once
// The one-pass scan that reads settings and language files: sections are
// found by their exact header line, a section's body runs to the first empty
// line, and keys are matched by the first characters of a body line.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/FunctionRef.h"
#include "settings/LineReader.h"

// What an editor that saves UTF-8 puts in front of a file. The scan skips it
// at the very start of the text, so that the first header is seen.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct SectionKey {
    std::string_view section;  // the header line, brackets included: "[WEXdur]"
    std::string_view key;      // matched over its full length at the line's start
    // True: the key must be followed by the line's end, a blank or "=", so that
    // a longer key ("MP3PlayerPath") is another key. False: the line's first
    // characters are enough.
    bool wholeKey = false;
};

// Calls `found` with the table index and ValueAfterEquals of every matching
// line, in file order, so that the last occurrence wins. Sections are tried
// in the order of their first appearance in the table. A header on the last
// line ends the scan. Read errors are passed on.
void ScanLines(LineReader& lines, std::span<const SectionKey> table,
               FunctionRef<void(std::size_t, const std::string&)> found);

// ScanLines as a reader runs it: any failure (a read error, a line too long
// to hold) ends the scan quietly; what was found stays found.
void ScanSections(LineReader& lines, std::span<const SectionKey> table,
                  FunctionRef<void(std::size_t, const std::string&)> found);

// Opens the file at `path` and scans it; a file that cannot be opened, or
// any other failure, ends the scan quietly.
void ScanFile(platform::FileSystem& fs, const std::string& path, std::span<const SectionKey> table,
              FunctionRef<void(std::size_t, const std::string&)> found);
