#pragma once
// The fuzz targets' own model of letters in an ANSI code page, as Windows
// walks them (CharNextExA): a lead byte and the byte after it are one letter;
// a lead byte at the end is a letter alone. Only the lead bytes come from the
// code page under test.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnsiLetters.h"

// Where each letter of `text` starts.
inline std::vector<std::size_t> LetterStarts(std::string_view text, const platform::AnsiLetters& letters) {
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size();) {
        starts.push_back(pos);
        pos += letters.IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
    }
    return starts;
}

// Where the last one-byte letter of `set` at or after `from` starts; npos
// when there is none.
inline std::size_t LastLetterOf(std::string_view text, const std::vector<std::size_t>& starts, std::string_view set,
                                std::size_t from = 0) {
    std::size_t found = std::string_view::npos;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        if (starts[i] >= from && end - starts[i] == 1 && set.find(text[starts[i]]) != std::string_view::npos)
            found = starts[i];
    }
    return found;
}

// True when the last letter is a lead byte alone: a byte appended would join it.
inline bool EndsInLeadAlone(std::string_view text, const platform::AnsiLetters& letters) {
    const std::vector<std::size_t> starts = LetterStarts(text, letters);
    return !starts.empty() && starts.back() == text.size() - 1 && letters.IsLeadByte(text.back());
}
