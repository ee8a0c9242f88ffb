/*
 * Passes the platform registry calls straight through to RegOpenKeyExA, RegQueryValueExA,
 * RegSetValueExA and RegCloseKey. It converts the opaque RegistryKey values to HKEY and back, and
 * returns each call's status unchanged as the error code.
 */
#include "platform/win32/Win32Registry.h"

#include <windows.h>

namespace {
HKEY ToHkey(platform::RegistryKey key) { return reinterpret_cast<HKEY>(key); }
}  // namespace

platform::ErrorCode Win32Registry::OpenKey(platform::RegistryKey root, const std::string& subKey, std::uint32_t access,
                                           platform::RegistryKey& opened) {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(ToHkey(root), subKey.c_str(), 0, access, &key);
    // opened is written only on success; on failure it keeps whatever the caller put there.
    if (status == ERROR_SUCCESS) opened = reinterpret_cast<platform::RegistryKey>(key);
    return status;
}

platform::ErrorCode Win32Registry::QueryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type,
                                              char* data, std::uint32_t& size) {
    // Both values are in-out. size goes in as the buffer's capacity and comes back as the value's
    // byte size, which is the size needed when the status is ERROR_MORE_DATA.
    DWORD valueType = type;
    DWORD valueSize = size;
    const LONG status =
        RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType, reinterpret_cast<BYTE*>(data), &valueSize);
    type = valueType;
    size = valueSize;
    return status;
}

platform::ErrorCode Win32Registry::SetValue(platform::RegistryKey key, const std::string& name, std::uint32_t type,
                                            const char* data, std::uint32_t size) {
    return RegSetValueExA(ToHkey(key), name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data), size);
}

platform::ErrorCode Win32Registry::CloseKey(platform::RegistryKey key) { return RegCloseKey(ToHkey(key)); }
