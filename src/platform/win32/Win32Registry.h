/*
 * Declares the Windows registry backend behind platform::RegistryApi. It opens keys, queries and
 * sets values, and closes keys, with each call returning the system's status code. Keys cross the
 * interface only as opaque platform::RegistryKey values.
 */
#pragma once
// The registry of Windows through the ANSI registry calls of advapi32.
#include "platform/RegistryApi.h"

class Win32Registry final : public platform::RegistryApi {
public:
    platform::ErrorCode OpenKey(platform::RegistryKey root, const std::string& subKey, std::uint32_t access,
                                platform::RegistryKey& opened) override;
    platform::ErrorCode QueryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                                   std::uint32_t& size) override;
    platform::ErrorCode SetValue(platform::RegistryKey key, const std::string& name, std::uint32_t type,
                                 const char* data, std::uint32_t size) override;
    platform::ErrorCode CloseKey(platform::RegistryKey key) override;
};
