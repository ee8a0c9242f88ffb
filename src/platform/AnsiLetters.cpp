/*
 * Finds letters by walking forward from the text's first byte and stepping by LetterLength, since
 * a byte alone cannot tell a lead byte from a trail byte or a one-byte letter. Each search
 * therefore restarts at byte 0 and takes time linear in the text.
 */
#include "platform/AnsiLetters.h"

#include <utility>

namespace platform {

AnsiLetters::AnsiLetters(const std::bitset<256>& leadBytes, Superscripts superscripts)
    : lead_(leadBytes), superscripts_(std::move(superscripts)) {}

std::size_t AnsiLetters::LetterLength(std::string_view text, std::size_t pos) const {
    // A lead byte that is the text's last byte has no trail byte to join, so it counts as a
    // one-byte letter.
    return IsLeadByte(text[pos]) && pos + 1 < text.size() ? 2 : 1;
}

std::size_t AnsiLetters::LastLetter(std::string_view text) const {
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += LetterLength(text, pos)) last = pos;
    return last;
}

bool AnsiLetters::EndsWith(std::string_view text, char letter) const {
    // With 0x94 as a lead byte, "\x94\\" ends in a backslash byte, but its last letter starts at
    // 0, not 1, so the result is false.
    return !text.empty() && text.back() == letter && LastLetter(text) == text.size() - 1;
}

std::size_t AnsiLetters::FindLastOf(std::string_view text, std::string_view set) const {
    std::size_t found = std::string_view::npos;
    for (std::size_t pos = 0; pos < text.size(); pos += LetterLength(text, pos))
        if (LetterLength(text, pos) == 1 && set.find(text[pos]) != std::string_view::npos) found = pos;
    return found;
}

std::size_t AnsiLetters::FindFirstOf(std::string_view text, std::string_view set) const {
    for (std::size_t pos = 0; pos < text.size(); pos += LetterLength(text, pos))
        if (LetterLength(text, pos) == 1 && set.find(text[pos]) != std::string_view::npos) return pos;
    return std::string_view::npos;
}

}  // namespace platform
