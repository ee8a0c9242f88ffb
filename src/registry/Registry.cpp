#include "registry/Registry.h"

#include <array>
#include <utility>

using platform::RegistryKey;

namespace {

// An opened key, closed when it goes, also when a read or write throws. A
// failed close changes nothing of the value read or written.
class OpenedKey {
public:
    OpenedKey(platform::RegistryApi& api, RegistryKey key) : api_(api), key_(key) {}
    ~OpenedKey() { (void)api_.CloseKey(key_); }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    RegistryKey Get() const { return key_; }

private:
    platform::RegistryApi& api_;
    RegistryKey key_;
};

}  // namespace

platform::RegistryKey RootKeyFromName(std::string_view rootName) {
    static constexpr std::array<std::pair<std::string_view, RegistryKey>, 7> kRoots = {{
        {"HKEY_CLASSES_ROOT", 0x80000000},
        {"HKEY_CURRENT_USER", 0x80000001},
        {"HKEY_LOCAL_MACHINE", 0x80000002},
        {"HKEY_USERS", 0x80000003},
        {"HKEY_PERFORMANCE_DATA", 0x80000004},
        {"HKEY_CURRENT_CONFIG", 0x80000005},
        {"HKEY_DYN_DATA", 0x80000006},
    }};
    for (const auto& [name, key] : kRoots)
        if (name == rootName) return key;
    return 0;
}

bool Registry::SplitKeyPath(std::string& keyPath, RegistryKey& root) {
    if (!keyPath.starts_with("HKEY_") || keyPath.ends_with('\\')) {
        std::string message = "Incorrect Format:\n\n";
        message.append(keyPath);
        boxes_.ShowMessage(message, platform::kApplicationTitle, platform::kNoOwner);
        return false;
    }
    const std::size_t slash = keyPath.find('\\');
    if (slash == std::string::npos) {
        root = RootKeyFromName(keyPath);
        keyPath.clear();
    } else {
        root = RootKeyFromName(std::string_view(keyPath).substr(0, slash));
        keyPath.erase(0, slash + 1);
    }
    return true;
}

std::string ShapeRegistryText(std::string_view buffer) {
    const std::size_t first = buffer.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = buffer.find_last_not_of(' ');
    std::string text(buffer.substr(first, last - first + 1));
    // A string read back carries its terminating NUL; data stored without one
    // keeps its last character.
    if (text.back() == '\0') text.pop_back();
    return text;
}

std::string Registry::RegReadString(std::string_view keyPath, const std::string& valueName) {
    return Read(keyPath, valueName, false);
}

std::string Registry::RegReadWholeString(std::string_view keyPath, const std::string& valueName) {
    return Read(keyPath, valueName, true);
}

std::string Registry::Read(std::string_view path, const std::string& valueName, bool whole) {
    std::string keyPath(path);
    RegistryKey root = 0;
    // A malformed path reads like a missing key, after the format message.
    if (!SplitKeyPath(keyPath, root)) return std::string(kRegistryError);
    if (root == 0) return {};
    RegistryKey key = 0;
    if (api_.OpenKey(root, keyPath, platform::reg::kKeyRead, key) != 0) return std::string(kRegistryError);
    const OpenedKey opened(api_, key);
    std::string buffer(kRegistryBufferSize, ' ');
    // A value that another program lengthens between two queries is asked for
    // again at its new size, a few times at most.
    constexpr int kTries = 4;
    for (int tries = 0; tries < kTries; ++tries) {
        std::uint32_t type = platform::reg::kTypeString;
        auto size = static_cast<std::uint32_t>(buffer.size());
        const platform::ErrorCode status = api_.QueryValue(opened.Get(), valueName, type, buffer.data(), size);
        if (status == 0) return ShapeRegistryText(buffer);
        // Only a larger size than the buffer's is worth another query.
        if (!whole || status != platform::error::kMoreData || size <= buffer.size()) break;
        buffer.assign(size, ' ');
    }
    return std::string(kRegistryError);
}

bool Registry::RegWriteString(std::string_view path, const std::string& valueName, const std::string& value) {
    std::string keyPath(path);
    RegistryKey root = 0;
    if (!SplitKeyPath(keyPath, root) || root == 0) return false;
    RegistryKey key = 0;
    if (api_.OpenKey(root, keyPath, platform::reg::kKeyWrite, key) != 0) return false;
    const OpenedKey opened(api_, key);
    // REG_SZ data includes its terminating NUL.
    return api_.SetValue(opened.Get(), valueName, platform::reg::kTypeString, value.c_str(),
                         static_cast<std::uint32_t>(value.size() + 1)) == 0;
}
