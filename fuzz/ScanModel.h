#pragma once
// A plain model of the section scan over a vector of lines, written apart
// from the real one: index-based, with the read past the end made explicit.
// `found` gets the key's index, the value and the line's index (from 0).
// A UTF-8 byte-order mark at the very start of the first line is dropped.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "settings/SectionScan.h"

inline void ReferenceScan(std::vector<std::string> lines, std::span<const SectionKey> table,
                          const std::function<void(std::size_t, const std::string&, std::size_t)>& found) {
    if (!lines.empty() && lines[0].compare(0, 3, "\xEF\xBB\xBF") == 0) lines[0].erase(0, 3);
    std::size_t next = 0;  // index of the next line to read
    auto atEnd = [&] { return next >= lines.size(); };
    std::vector<std::string_view> sections;
    for (const auto& k : table) {
        bool seen = false;
        for (auto s : sections) seen = seen || s == k.section;
        if (!seen) sections.push_back(k.section);
    }
    if (atEnd()) return;
    do {
        std::string current = lines[next++];
        for (auto section : sections) {
            if (current != section) continue;
            do {
                if (atEnd()) return;  // a header on the last line
                current = lines[next++];
                for (std::size_t i = 0; i < table.size(); ++i)
                    if (table[i].section == section && current.compare(0, table[i].key.size(), table[i].key) == 0 &&
                        current.size() >= table[i].key.size() &&
                        (!table[i].wholeKey || current.size() == table[i].key.size() ||
                         current[table[i].key.size()] == ' ' || current[table[i].key.size()] == '='))
                        found(i, ReferenceValue(current), next - 1);
            } while (!current.empty() && !atEnd());
        }
    } while (!atEnd());
}
