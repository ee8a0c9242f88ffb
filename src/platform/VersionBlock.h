#pragma once
// Reads the fixed file version out of a version resource's bytes, as the
// resource section holds them, so the agent needs no VERSION.dll for it.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/Process.h"

namespace platform {

// The file version's four numbers, most significant first (3.5.7.9).
struct FileVersion {
    std::uint16_t parts[4];
};

// The fixed file version of a VS_VERSIONINFO block, or nothing when the block
// is cut short, is not a VS_VERSIONINFO or its fixed part lacks the signature.
std::optional<FileVersion> FixedFileVersion(std::span<const std::uint8_t> block);

// The numbers the agent shows: major, minor and the last one (0.7.0.8 gives 0, 7, 8).
Version ShownVersion(const FileVersion& version);

}  // namespace platform
