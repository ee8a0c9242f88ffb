#include "settings/SectionScan.h"

#include "platform/Failure.h"
#include "settings/Text.h"

namespace {

// Reads a section's body: every line up to and including the first empty one
// (or the last line of the file) is tested against the section's keys.
void ScanBody(LineReader& lines, std::string& line, std::span<const SectionKey> table, std::string_view section,
              const std::function<void(std::size_t, const std::string&)>& found) {
    do {
        lines.ReadLine(line);
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i].section == section && line.starts_with(table[i].key)) found(i, ValueAfterEquals(line));
        }
    } while (!line.empty() && !lines.AtEnd());
}

}  // namespace

void ScanSections(LineReader& lines, std::span<const SectionKey> table,
                  const std::function<void(std::size_t, const std::string&)>& found) {
    try {
        std::string line;
        do {
            lines.ReadLine(line);
            // Each section once, in the order of its first key in the table;
            // the line that ends one body is tested against the later headers.
            for (std::size_t i = 0; i < table.size(); ++i) {
                bool first = true;
                for (std::size_t j = 0; j < i; ++j) first = first && table[j].section != table[i].section;
                if (first && line == table[i].section) ScanBody(lines, line, table, table[i].section, found);
            }
        } while (!lines.AtEnd());
    } catch (const platform::Failure&) {
        // A read error or a header on the last line: what was read stays.
    }
}
