#pragma once
// Splits a fuzz input into a few leading parameter bytes and the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : text_(reinterpret_cast<const char*>(data), size) {}
    std::uint8_t Byte() {
        if (text_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(text_.front());
        text_.remove_prefix(1);
        return b;
    }
    std::string_view Rest() const { return text_; }

private:
    std::string_view text_;
};

// The reference line split: CR LF, LF or CR end a line; a final line end
// adds no line.
inline std::vector<std::string> ReferenceLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The reference ValueAfterEquals: n = L - p - 1 characters from the end.
inline std::string ReferenceValue(std::string_view line) {
    long L = static_cast<long>(line.size());
    long p = 0;
    for (long i = 0; i < L; ++i)
        if (line[static_cast<std::size_t>(i)] == '=') {
            p = i + 1;
            break;
        }
    const long n = L - p - 1;
    if (n < 0) return {};
    return std::string(line.substr(static_cast<std::size_t>(L - n)));
}

#define DUR_FUZZ_CHECK(cond)                                                                  \
    do {                                                                                      \
        if (!(cond)) {                                                                        \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)
