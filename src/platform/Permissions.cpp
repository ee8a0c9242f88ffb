#include "platform/Permissions.h"

namespace platform {

std::optional<PermissionList> OwnPermissions(const PermissionList& list) {
    if (!list.present) return list;  // no list: everyone may do anything, and so it stays
    PermissionList own{true, list.isProtected, {}};
    // A protected list is the whole of what applies, whatever its entries'
    // flags say; they are given as set on the file, which is what they are.
    if (list.isProtected) {
        own.entries = list.entries;
        for (auto& entry : own.entries)
            if (entry.bytes.size() > 1) entry.bytes[1] &= static_cast<std::uint8_t>(~PermissionEntry::kInherited);
        return own;
    }
    for (const auto& entry : list.entries)
        if (!entry.Inherited()) own.entries.push_back(entry);
    if (own.entries.empty()) return std::nullopt;
    return own;
}

}  // namespace platform
