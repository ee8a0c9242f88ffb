#pragma once
// A file's permission list, as Windows keeps it: entries (access control
// entries, each as its bytes, header first) in their order, and whether the
// list is protected from the folder's inheritable entries.
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

struct PermissionEntry {
    std::vector<std::uint8_t> bytes;  // type, flags, size (2 bytes), then the body
    // Set on an entry that the folder handed down rather than one set on the file.
    static constexpr std::uint8_t kInherited = 0x10;
    bool Inherited() const { return bytes.size() > 1 && (bytes[1] & kInherited); }
    bool operator==(const PermissionEntry&) const = default;
};

struct PermissionList {
    bool present = true;       // false: no list at all (a volume without permissions)
    bool isProtected = false;  // the folder's inheritable entries do not apply
    std::vector<PermissionEntry> entries;
    bool operator==(const PermissionList&) const = default;
};

// What a new file in the same folder must be given so that it carries the
// same permissions as a file with `list`. A protected list is given whole,
// each entry as the file's own;
// otherwise the entries set on the file itself, in their order, since the
// inherited ones come back by themselves from the folder. A file without a
// list gives none. Nothing when the file has no entries of its own and is not
// protected.
std::optional<PermissionList> OwnPermissions(const PermissionList& list);

}  // namespace platform
