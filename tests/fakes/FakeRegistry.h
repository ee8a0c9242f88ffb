/*
 * Keeps the registry as a map from key name to its values, so a test seeds keys in `keys` and
 * later reads what was stored. OpenKey gives out handles that QueryValue and SetValue use to find
 * the key's name in `handles_`. CloseKey only lowers the count, so a handle stays usable after
 * closing. Each call to OpenKey is logged with its path and access.
 */
#pragma once
// An in-memory registry behind the four registry calls.
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/RegistryApi.h"

class FakeRegistryApi : public platform::RegistryApi {
public:
    struct Value {
        std::uint32_t type = platform::reg::kTypeString;
        std::string data;  // raw bytes, as stored
    };
    // key: root handle in hex, "\", sub-key path ("80000001\Software\Test")
    std::map<std::string, std::map<std::string, Value>> keys;
    std::vector<std::string> opened;  // sub-key paths passed to OpenKey
    std::vector<std::uint32_t> accesses;
    int openKeys = 0;
    bool denyWrite = false;
    // Roots under which no key opens for writing, as HKEY_LOCAL_MACHINE for a
    // standard account.
    std::set<platform::RegistryKey> writeRefusedRoots;
    platform::ErrorCode setStatus = 0;  // what SetValue returns; not 0: nothing is stored
    std::vector<std::string> set;       // "key\value name" of each stored value, in order

    static std::string KeyName(platform::RegistryKey root, const std::string& subKey) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%lX", static_cast<unsigned long>(root));
        // Root in uppercase hex without leading zeros; an empty sub-key names the root alone.
        return subKey.empty() ? hex : std::string(hex) + "\\" + subKey;
    }

    platform::ErrorCode OpenKey(platform::RegistryKey root, const std::string& subKey, std::uint32_t access,
                                platform::RegistryKey& openedKey) override {
        opened.push_back(subKey);
        accesses.push_back(access);
        const std::string name = KeyName(root, subKey);
        // OpenKey never creates a key, whatever the access, so a test must put the key in `keys`
        // first.
        if (!keys.count(name)) return 2;  // ERROR_FILE_NOT_FOUND
        // Write refusal is checked only after the key is found, and only for access exactly equal
        // to kKeyWrite.
        if (access == platform::reg::kKeyWrite && (denyWrite || writeRefusedRoots.count(root))) return 5;
        handles_.push_back(name);
        // Handles count up from 1, so none is 0; opening the same key twice gives two handles.
        openedKey = handles_.size();
        ++openKeys;
        return 0;
    }
    platform::ErrorCode QueryValue(platform::RegistryKey key, const std::string& name, std::uint32_t& type, char* data,
                                   std::uint32_t& size) override {
        auto& values = keys[handles_.at(key - 1)];
        auto it = values.find(name);
        if (it == values.end()) return 2;
        type = it->second.type;
        // The type is set even when the buffer is too small: with 10 stored bytes and size 4, size
        // becomes 10, data is untouched and kMoreData returns.
        if (it->second.data.size() > size) {
            size = static_cast<std::uint32_t>(it->second.data.size());
            return platform::error::kMoreData;
        }
        std::memcpy(data, it->second.data.data(), it->second.data.size());
        size = static_cast<std::uint32_t>(it->second.data.size());
        return 0;
    }
    platform::ErrorCode SetValue(platform::RegistryKey key, const std::string& name, std::uint32_t type,
                                 const char* data, std::uint32_t size) override {
        if (setStatus != 0) return setStatus;
        // Replaces any earlier value of that name, keeping exactly `size` bytes.
        keys[handles_.at(key - 1)][name] = Value{type, std::string(data, size)};
        set.push_back(handles_.at(key - 1) + "\\" + name);
        return 0;
    }
    platform::ErrorCode CloseKey(platform::RegistryKey) override {
        // Only the count changes, so a test can check that opens and closes balance to 0.
        --openKeys;
        return 0;
    }

private:
    std::vector<std::string> handles_;
};
