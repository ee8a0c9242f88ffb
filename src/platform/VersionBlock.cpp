/*
 * Parses a VS_VERSIONINFO block with bounds checks at each step. FixedFileVersion trusts only the
 * block's own length, matches the key and its zero terminator, then skips to the next 32-bit
 * boundary. There it checks the signature and reads the file version's two DWORDs. ShownVersion
 * then keeps the first, second and fourth of its numbers.
 */
#include "platform/VersionBlock.h"

#include <string_view>

namespace platform {

namespace {

// The block: WORD length, WORD value length, WORD type, the key in UTF-16
// with its terminating zero, padding to 32 bits, then VS_FIXEDFILEINFO.
constexpr std::size_t kHeaderSize = 6;
constexpr std::u16string_view kKey = u"VS_VERSION_INFO";
constexpr std::uint32_t kSignature = 0xFEEF04BD;
constexpr std::size_t kFixedInfoSize = 52;     // thirteen DWORDs
constexpr std::size_t kFileVersionOffset = 8;  // after dwSignature and dwStrucVersion

// Little-endian: the bytes 0x34, 0x12 give 0x1234. Callers check beforehand that at + 1 lies
// inside the span.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Word(bytes, at) | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

}  // namespace

std::optional<FileVersion> FixedFileVersion(std::span<const std::uint8_t> block) {
    if (block.size() < kHeaderSize) return std::nullopt;
    // The block's own length bounds everything in it.
    const std::size_t length = Word(block, 0);
    if (length < kHeaderSize || length > block.size()) return std::nullopt;
    // From here on every bound check is against the block's declared length, not the larger buffer
    // it sits in.
    block = block.first(length);
    const std::size_t valueLength = Word(block, 2);

    std::size_t at = kHeaderSize;
    for (const char16_t letter : kKey) {
        if (at + 2 > block.size() || Word(block, at) != letter) return std::nullopt;
        at += 2;
    }
    if (at + 2 > block.size() || Word(block, at) != 0) return std::nullopt;
    // Rounds up to a multiple of 4: the 15 letters end at 6 + 30 = 36, the terminator reaches 38,
    // and padding gives 40.
    at = (at + 2 + 3) & ~std::size_t{3};

    if (valueLength < kFixedInfoSize || at + kFixedInfoSize > block.size()) return std::nullopt;
    if (Dword(block, at) != kSignature) return std::nullopt;
    const std::uint32_t high = Dword(block, at + kFileVersionOffset);
    const std::uint32_t low = Dword(block, at + kFileVersionOffset + 4);
    return FileVersion{{static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high & 0xFFFF),
                        static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low & 0xFFFF)}};
}

Version ShownVersion(const FileVersion& version) { return {version.parts[0], version.parts[1], version.parts[3]}; }

}  // namespace platform
