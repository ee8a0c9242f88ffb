#include "platform/Permissions.h"

#include <algorithm>
#include <array>
#include <span>

namespace platform {

namespace {

// Entry types that allow: plain, with a condition, and their object forms.
constexpr std::uint8_t kAllowed = 0x00;
constexpr std::uint8_t kAllowedObject = 0x05;
constexpr std::uint8_t kAllowedCallback = 0x09;
constexpr std::uint8_t kAllowedCallbackObject = 0x0B;
// The entry only passes down to what the folder holds.
constexpr std::uint8_t kInheritOnly = 0x08;
// FILE_WRITE_DATA (add a file), FILE_APPEND_DATA (add a folder),
// FILE_DELETE_CHILD, DELETE, WRITE_DAC, WRITE_OWNER, GENERIC_ALL, GENERIC_WRITE.
constexpr std::uint32_t kChangeRights = 0x2 | 0x4 | 0x40 | 0x10000 | 0x40000 | 0x80000 | 0x10000000 | 0x40000000;

// S-1-5-18, S-1-5-32-544, and S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464.
constexpr std::array<std::uint8_t, 12> kSystem = {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};
constexpr std::array<std::uint8_t, 16> kAdministrators = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x20, 2, 0, 0};
constexpr std::array<std::uint8_t, 32> kTrustedInstaller = {
    1,    6,    0,    0,    0,    0,    0,    5,    0x50, 0x00, 0x00, 0x00, 0xB5, 0x89, 0xFB, 0x38,
    0x19, 0x84, 0xC2, 0xCB, 0x5C, 0x6C, 0x23, 0x6D, 0x57, 0x00, 0x77, 0x6E, 0xC0, 0x02, 0x64, 0x87};

std::uint32_t Le32(std::span<const std::uint8_t> bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The security identifier at the start of `bytes`, cut to its own length;
// empty when the bytes do not hold a whole one.
std::span<const std::uint8_t> AccountAt(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 8) return {};
    const std::size_t size = 8 + 4 * std::size_t{bytes[1]};
    if (bytes[0] != 1 || bytes.size() < size) return {};
    return bytes.first(size);
}

bool Same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) { return std::ranges::equal(a, b); }

bool Trusted(std::span<const std::uint8_t> account, const AccountId& trusted) {
    return Same(account, kSystem) || Same(account, kAdministrators) || Same(account, kTrustedInstaller) ||
           (!trusted.empty() && Same(account, trusted));
}

// Whether an entry lets an untrusted account change the object it is on.
bool EntryLetsOthersChange(const PermissionEntry& entry, const AccountId& trusted) {
    const std::span<const std::uint8_t> bytes(entry.bytes);
    if (bytes.size() < 4) return false;  // not even a header: no entry that allows
    const std::uint8_t type = bytes[0];
    const bool object = type == kAllowedObject || type == kAllowedCallbackObject;
    if (!object && type != kAllowed && type != kAllowedCallback) return false;
    if (bytes[1] & kInheritOnly) return false;
    const std::size_t size = std::min<std::size_t>(bytes.size(), bytes[2] | bytes[3] << 8);
    if (size < 8) return true;
    const std::uint32_t mask = Le32(bytes.subspan(4, 4));
    std::size_t account = 8;
    if (object) {
        if (size < 12) return true;
        const std::uint32_t present = Le32(bytes.subspan(8, 4));
        account = 12 + ((present & 1) ? 16 : 0) + ((present & 2) ? 16 : 0);
        if (size < account) return true;
    }
    if (!(mask & kChangeRights)) return false;
    const auto sid = AccountAt(bytes.subspan(account, size - account));
    return sid.empty() || !Trusted(sid, trusted);
}

}  // namespace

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

bool WritableByOthers(const Security& security, const AccountId& trusted) {
    const auto owner = AccountAt(security.owner);
    if (owner.empty() || !Trusted(owner, trusted)) return true;
    if (!security.list.present) return true;  // no list: anyone may do anything
    return std::ranges::any_of(security.list.entries,
                               [&](const PermissionEntry& entry) { return EntryLetsOthersChange(entry, trusted); });
}

}  // namespace platform
