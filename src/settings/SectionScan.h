#pragma once
// The one-pass scan that reads settings and language files: sections are
// found by their exact header line, a section's body runs to the first empty
// line, and keys are matched by the first characters of a body line.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "settings/LineReader.h"

struct SectionKey {
    std::string_view section;  // the header line, brackets included: "[WEXdur]"
    std::string_view key;      // matched over its full length at the line's start
};

// Calls `found` with the table index and ValueAfterEquals of every matching
// line, in file order, so that the last occurrence wins. Sections are tried
// in the order of their first appearance in the table. A read error or a read
// past the end ends the scan quietly; what was found stays found.
void ScanSections(LineReader& lines, std::span<const SectionKey> table,
                  const std::function<void(std::size_t, const std::string&)>& found);
