#pragma once
// The registry of Windows through the ANSI registry calls of advapi32.
#include "platform/RegistryApi.h"

class Win32Registry final : public platform::RegistryApi {
public:
    long OpenKey(platform::RegistryKey root, const std::string& subKey, std::uint32_t access,
                 platform::RegistryKey& opened) override;
    long QueryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                    std::uint32_t& size) override;
    long SetValue(platform::RegistryKey key, const std::string& name, std::uint32_t type, const char* data,
                  std::uint32_t size) override;
    long CloseKey(platform::RegistryKey key) override;
};
