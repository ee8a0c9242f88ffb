#pragma once
// How the ANSI code page spells its letters, as far as the path rules need
// it. In the code pages of Chinese, Japanese and Korean a letter may take two
// bytes, and the second may be "\", "[", "]" or "|" ("能" is 94 5C in code
// page 932): a rule that looks for "\" must look at letters, not at bytes.
// Letters are walked as Windows walks them (CharNextExA): a lead byte and
// the byte after it are one letter, whatever that byte is; a lead byte at the
// very end is a letter of its own.
#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class AnsiLetters {
public:
    // The superscript digits one, two and three, which Windows takes as
    // device digits ("COM¹"), as the code page writes them.
    using Superscripts = std::array<std::string, 3>;

    // A code page of one byte a letter and without superscript digits.
    AnsiLetters() = default;
    AnsiLetters(const std::bitset<256>& leadBytes, Superscripts superscripts);

    bool IsLeadByte(char byte) const { return lead_[static_cast<unsigned char>(byte)]; }
    // Empty for a digit the code page cannot write.
    const Superscripts& SuperscriptDigits() const { return superscripts_; }

    // The length of the letter that starts at `pos` (< text.size()): 1 or 2.
    std::size_t LetterLength(std::string_view text, std::size_t pos) const;
    // Where the last letter starts (CharPrevExA from the end); 0 when empty.
    std::size_t LastLetter(std::string_view text) const;
    // True when the last letter is the one-byte letter `letter`.
    bool EndsWith(std::string_view text, char letter) const;
    // Where the last letter that is one of the one-byte letters of `set`
    // starts; npos when there is none.
    std::size_t FindLastOf(std::string_view text, std::string_view set) const;
    // Where the first such letter starts; npos when there is none.
    std::size_t FindFirstOf(std::string_view text, std::string_view set) const;

    bool operator==(const AnsiLetters&) const = default;

private:
    std::bitset<256> lead_;
    Superscripts superscripts_;
};

}  // namespace platform
