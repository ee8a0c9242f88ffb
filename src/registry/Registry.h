#pragma once
// The module Registry: string values under a key named by one key path text
// such as "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run".
#include <string>
#include <string_view>

#include "platform/RegistryApi.h"
#include "platform/Ui.h"

inline constexpr std::string_view kRegistryError = "Error";
inline constexpr std::size_t kRegistryBufferSize = 255;

// The predefined root key for a root name, 0 for a name not in the table.
platform::RegistryKey RootKeyFromName(std::string_view rootName);

class Registry {
public:
    Registry(platform::RegistryApi& api, platform::MessageBoxes& boxes) : api_(api), boxes_(boxes) {}

    // For a well-formed path, sets `root` and replaces `keyPath` with the
    // sub-key path and returns true. A malformed path shows the format
    // message, changes neither argument and returns false.
    bool SplitKeyPath(std::string& keyPath, platform::RegistryKey& root);

    // The value's text; "Error" when the key cannot be opened or the value
    // cannot be read (or the path is malformed); empty for an unknown root.
    std::string RegReadString(std::string_view keyPath, const std::string& valueName);

    // As RegReadString, but the value's text at its whole length, however
    // long: the size the registry tells for it, not the 255-character
    // buffer. For the Run values, whose program path may outgrow that buffer.
    std::string RegReadWholeString(std::string_view keyPath, const std::string& valueName);

    // Stores a REG_SZ value (with its terminating NUL) in an existing key.
    // Reports nothing to the user; true when the value was stored.
    [[nodiscard]] bool RegWriteString(std::string_view keyPath, const std::string& valueName, const std::string& value);

private:
    std::string Read(std::string_view keyPath, const std::string& valueName, bool whole);

    platform::RegistryApi& api_;
    platform::MessageBoxes& boxes_;
};

// Shapes a read buffer: leading and trailing blanks removed, then a final NUL.
std::string ShapeRegistryText(std::string_view buffer);
