#pragma once
// The four registry calls of advapi32, ANSI forms. Each returns the status
// code of the call (error::kSuccess is success). Handles are the platform's
// HKEY values.
#include <cstdint>
#include <string>

#include "platform/Failure.h"

namespace platform {

using RegistryKey = std::uintptr_t;

namespace reg {
inline constexpr std::uint32_t kKeyRead = 0x20019;     // KEY_READ
inline constexpr std::uint32_t kKeyWrite = 0x20006;    // KEY_WRITE
inline constexpr std::uint32_t kTypeString = 1;        // REG_SZ
inline constexpr std::uint32_t kTypeExpandString = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t kTypeBinary = 3;        // REG_BINARY
inline constexpr std::uint32_t kTypeDword = 4;         // REG_DWORD
}  // namespace reg

class RegistryApi {
public:
    virtual ~RegistryApi() = default;
    [[nodiscard]] virtual ErrorCode OpenKey(RegistryKey root, const std::string& subKey, std::uint32_t access,
                                            RegistryKey& opened) = 0;
    // `size` is in: the buffer's size, out: the data's size in bytes.
    [[nodiscard]] virtual ErrorCode QueryValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                                               char* data, std::uint32_t& size) = 0;
    [[nodiscard]] virtual ErrorCode SetValue(RegistryKey key, const std::string& name, std::uint32_t type,
                                             const char* data, std::uint32_t size) = 0;
    [[nodiscard]] virtual ErrorCode CloseKey(RegistryKey key) = 0;
};

}  // namespace platform
