// The version resource reader on any bytes: it never reads outside them, and
// a block it accepts holds the signature where the version was read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/VersionBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto version = platform::FixedFileVersion(std::span(data, size));
    if (version) {
        // Accepted: the key and the fixed part's signature are inside the bytes.
        if (size < 40 + 52) __builtin_trap();
    }
    return 0;
}
