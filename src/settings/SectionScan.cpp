#include "settings/SectionScan.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "settings/Held.h"
#include "settings/Text.h"

namespace {

using Found = FunctionRef<void(std::size_t, const std::string&)>;

// line.starts_with(key), with the first characters compared here: most lines
// differ from a key there, and under Wine memcmp is a call into msvcrt.
bool StartsWith(std::string_view line, std::string_view key) {
    return key.empty() || (line.size() >= key.size() && line[0] == key[0] && line.starts_with(key));
}

// Whether `line` holds `key`.
bool Holds(std::string_view line, const SectionKey& key) {
    if (!StartsWith(line, key.key)) return false;
    if (!key.wholeKey || line.size() == key.key.size()) return true;
    const char next = line[key.key.size()];
    return next == ' ' || next == '=';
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
    // A header on the last line opens an empty body.
    while (!lines.AtEnd()) {
        lines.ReadLine(line);
        for (const std::size_t i : keys)
            if (Holds(line, table[i])) found(i, ValueAfterEquals(line));
        if (line.empty()) return;
    }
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

void ScanLines(LineReader& lines, std::span<const SectionKey> table, Found found) {
    const std::vector<std::string_view> sections = SectionsInOrder(table);
    std::string line;
    bool first = true;
    while (!lines.AtEnd()) {
        lines.ReadLine(line);
        // Texts stay bytes of the ANSI code page: the mark is only skipped,
        // nothing after it is converted.
        if (std::exchange(first, false) && line.starts_with(kUtf8ByteOrderMark))
            line.erase(0, kUtf8ByteOrderMark.size());
        // The line that ends one body is tested against the later headers.
        for (const std::string_view section : sections)
            if (line == section) ScanBody(lines, line, table, section, found);
    }
}

void ScanSections(LineReader& lines, std::span<const SectionKey> table, Found found) {
    try {
        ScanLines(lines, table, found);
    } catch (...) {
        // A read error or a line too long to hold (std::bad_alloc, or
        // std::length_error past the longest string): whatever it is, the
        // read ends and what was read stays.
    }
}

void ScanFile(platform::FileSystem& fs, const std::string& path, std::span<const SectionKey> table, Found found) {
    try {
        std::unique_ptr<platform::InputFile> file;
        if (WhileHeld(fs, [&] { return fs.OpenForRead(path, file); }) != platform::error::kSuccess) return;
        FileLines lines(*file, path);
        ScanSections(lines, table, found);
    } catch (...) {
        // Not even the file's buffer could be had: the read ends as above.
    }
}
