#include "settings/SectionScan.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/Failure.h"
#include "settings/Text.h"

namespace {

using Found = std::function<void(std::size_t, const std::string&)>;

// line.starts_with(key), with the first characters compared here: most lines
// differ from a key there, and under Wine memcmp is a call into msvcrt.
bool StartsWith(std::string_view line, std::string_view key) {
    return key.empty() || (line.size() >= key.size() && line[0] == key[0] && line.starts_with(key));
}

// Reads a section's body: every line up to and including the first empty one
// (or the last line of the file) is tested against the section's keys. The
// keys are picked once per body, not for every line: under Wine each string
// comparison is a call into msvcrt's byte-by-byte memcmp.
void ScanBody(LineReader& lines, std::string& line, std::span<const SectionKey> table, std::string_view section,
              const Found& found) {
    std::vector<std::size_t> keys;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].section == section) keys.push_back(i);
    do {
        lines.ReadLine(line);
        for (const std::size_t i : keys)
            if (StartsWith(line, table[i].key)) found(i, ValueAfterEquals(line));
    } while (!line.empty() && !lines.AtEnd());
}

// The table's sections, each once, in the order of its first key.
std::vector<std::string_view> SectionsInOrder(std::span<const SectionKey> table) {
    std::vector<std::string_view> sections;
    for (const auto& entry : table)
        if (std::find(sections.begin(), sections.end(), entry.section) == sections.end())
            sections.push_back(entry.section);
    return sections;
}

}  // namespace

void ScanSections(LineReader& lines, std::span<const SectionKey> table, const Found& found) {
    const std::vector<std::string_view> sections = SectionsInOrder(table);
    try {
        std::string line;
        do {
            lines.ReadLine(line);
            // The line that ends one body is tested against the later headers.
            for (const std::string_view section : sections)
                if (line == section) ScanBody(lines, line, table, section, found);
        } while (!lines.AtEnd());
    } catch (const platform::Failure&) {
        // A read error or a header on the last line: what was read stays.
    } catch (const std::bad_alloc&) {
        // A line too long to hold (a file without line ends): likewise.
    }
}
