/*
 * Checks the reader of version resources against byte blocks built by hand in the VS_VERSIONINFO
 * layout. Block writes a header, its UTF-16 key and padding, the 52-byte fixed-info part and a
 * trailing string table, then patches the true length into the first word, so each case can damage
 * exactly one field. FixedFileVersion must return the four file-version numbers only for intact
 * blocks. ShownVersion turns those four numbers into the three that are displayed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/VersionBlock.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits little-endian, low byte first.
void PutWord(Bytes& bytes, std::uint32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

// Low word first, so the dword is stored little-endian as in the resource.
void PutDword(Bytes& bytes, std::uint32_t value) {
    PutWord(bytes, value & 0xFFFF);
    PutWord(bytes, value >> 16);
}

// A VS_VERSIONINFO block as the resource compiler lays it out, with a string
// table after the fixed part that the reader must not need.
struct BlockFields {
    std::u16string key = u"VS_VERSION_INFO";
    std::uint32_t signature = 0xFEEF04BD;
    std::uint16_t version[4] = {3, 5, 7, 9};
    int lengthDelta = 0;  // added to the true length in the header
    std::uint16_t valueLength = 52;
};

Bytes Block(const BlockFields& fields) {
    Bytes bytes;
    PutWord(bytes, 0);  // the length, set below
    PutWord(bytes, fields.valueLength);
    PutWord(bytes, 0);  // binary
    for (char16_t letter : fields.key) PutWord(bytes, letter);
    PutWord(bytes, 0);
    while (bytes.size() % 4) bytes.push_back(0);
    PutDword(bytes, fields.signature);
    PutDword(bytes, 0x00010000);  // structure version
    // The file version packs parts 0 and 1 into the high dword and parts 2 and 3 into the low one,
    // 16 bits each; {3, 5, 7, 9} gives 0x00030005 and 0x00070009.
    PutDword(bytes, static_cast<std::uint32_t>(fields.version[0]) << 16 | fields.version[1]);
    PutDword(bytes, static_cast<std::uint32_t>(fields.version[2]) << 16 | fields.version[3]);
    PutDword(bytes, 0x00020001);  // product version, unlike the file version
    PutDword(bytes, 0x00040003);
    // Seven more dwords complete the 13 dwords of the 52-byte fixed part.
    for (int i = 0; i < 7; ++i) PutDword(bytes, 0);
    // 18 characters written as words take 36 bytes, making the whole block 40 + 52 + 36 = 128
    // bytes.
    for (char c : std::string("StringFileInfo....")) PutWord(bytes, static_cast<std::uint8_t>(c));
    // The length is patched over the placeholder only once the bytes are complete, and lengthDelta
    // lets a case misstate it.
    const std::size_t length = bytes.size() + fields.lengthDelta;
    bytes[0] = static_cast<std::uint8_t>(length & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(length >> 8 & 0xFF);
    return bytes;
}

TEST(VersionBlock, FixedFileVersionOfWellFormedAndDamagedBlocks) {
    struct Case {
        const char* name;
        BlockFields fields;
        bool found;
    };
    // Each case damages one field. A delta of -4 gives a length of 124, still past the fixed
    // part's end at 92, so the block is read; +2 gives 130, past the 128 bytes; -72 gives 56,
    // inside the fixed part. The shorter key moves the fixed part to 28 and is refused for its
    // name.
    const Case cases[] = {
        {"well formed", {}, true},
        {"the highest numbers", {.version = {65535, 65535, 65535, 65535}}, true},
        {"a longer header length stays inside the bytes", {.lengthDelta = -4}, true},
        {"another key", {.key = u"VS_VERSION_INFX"}, false},
        {"a shorter key", {.key = u"VS_VERSION"}, false},
        {"no signature", {.signature = 0xFEEF04BE}, false},
        {"a fixed part too short", {.valueLength = 48}, false},
        {"a length past the end", {.lengthDelta = 2}, false},
        {"a length that ends inside the fixed part", {.lengthDelta = -(36 + 2 * 18)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto version = platform::FixedFileVersion(Block(c.fields));
        ASSERT_EQ(version.has_value(), c.found);
        if (!c.found) continue;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(version->parts[i], c.fields.version[i]) << "part " << i;
    }
}

TEST(VersionBlock, EveryCutShortBlockIsRefused) {
    const Bytes whole = Block({});
    // The fixed part ends 40 + 52 bytes in; the header's length is kept, so
    // every shorter buffer is a truncated resource.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        // Prefixes of 0 to 127 bytes, all shorter than the 128 bytes the header claims.
        EXPECT_FALSE(platform::FixedFileVersion(std::span(whole.data(), size)).has_value());
    }
}

TEST(VersionBlock, TheShownVersionSkipsTheThirdNumber) {
    const struct {
        platform::FileVersion file;
        int major, minor, revision;
    } cases[] = {
        {{{0, 7, 0, 8}}, 0, 7, 8},
        {{{3, 5, 7, 9}}, 3, 5, 9},
        {{{65535, 1, 2, 65535}}, 65535, 1, 65535},
    };
    for (const auto& c : cases) {
        // ShownVersion keeps parts 0, 1 and 3, so {3, 5, 7, 9} shows as 3, 5, 9.
        const platform::Version shown = platform::ShownVersion(c.file);
        EXPECT_EQ(shown.major, c.major);
        EXPECT_EQ(shown.minor, c.minor);
        EXPECT_EQ(shown.revision, c.revision);
    }
}

}  // namespace
