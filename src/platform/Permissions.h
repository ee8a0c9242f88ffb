#pragma once
// A file's permission list, as Windows keeps it: entries (access control
// entries, each as its bytes, header first) in their order, and whether the
// list is protected from the folder's inheritable entries. With the file's
// owner, who may always change the list, it tells who may change the file.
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

// An account or group, as the bytes of its security identifier.
using AccountId = std::vector<std::uint8_t>;

// A file's or folder's owner and permission list.
struct Security {
    AccountId owner;
    PermissionList list;
};

// True when an account other than Administrators, SYSTEM, TrustedInstaller
// and `trusted` (the account asking) may change the file or folder: an allow
// entry that applies to it gives write, append, delete, delete of what it
// holds, a change of its permissions or owner, generic write or full control
// to any other account (CREATOR OWNER included); or another account owns it;
// or it has no permission list at all. Entries that only pass down to what
// the folder will hold do not apply to the folder itself; deny entries are
// not counted. An allow entry whose bytes cannot be read counts as writable.
bool WritableByOthers(const Security& security, const AccountId& trusted);

}  // namespace platform
