#pragma once
// A plain model of the section scan over a vector of lines, written apart
// from the real one: index-based, with the read past the end made explicit.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "settings/SectionScan.h"

inline void ReferenceScan(const std::vector<std::string>& lines, std::span<const SectionKey> table,
                          const std::function<void(std::size_t, const std::string&)>& found) {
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
                        current.size() >= table[i].key.size())
                        found(i, ReferenceValue(current));
            } while (!current.empty() && !atEnd());
        }
    } while (!atEnd());
}
