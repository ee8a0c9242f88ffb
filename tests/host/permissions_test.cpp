// Who may change a file or folder, read from its owner and permission list:
// only Administrators, SYSTEM, TrustedInstaller and the account asking may.
#include <gtest/gtest.h>

#include "FakeFileSystem.h"
#include "FakeProcess.h"
#include "platform/Permissions.h"

namespace {

using platform::AccountId;
using platform::PermissionEntry;
using platform::Security;
using FS = FakeFileSystem;

// The account asking in the table's cases; owning an object or holding full control on it does not
// by itself make the object writable by others.
const AccountId kUser = FakeProcess::kUser;
// S-1-5-32-545 (Users), S-1-5-11 (Authenticated Users), S-1-3-0 (CREATOR OWNER),
// S-1-5-21-1-2-3-1002 (another account), S-1-5-80-956008885-... (TrustedInstaller).
const AccountId kUsers = {1, 2, 0, 0, 0, 0, 0, 5, 32, 0, 0, 0, 0x21, 2, 0, 0};
const AccountId kAuthenticatedUsers = {1, 1, 0, 0, 0, 0, 0, 5, 11, 0, 0, 0};
const AccountId kCreatorOwner = {1, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0};
const AccountId kOtherUser = {1, 5, 0, 0, 0, 0, 0, 5, 21, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xEA, 3, 0, 0};
const AccountId kTrustedInstaller = {1,    6,    0,    0,    0,    0,    0,    5,    0x50, 0,    0,
                                     0,    0xB5, 0x89, 0xFB, 0x38, 0x19, 0x84, 0xC2, 0xCB, 0x5C, 0x6C,
                                     0x23, 0x6D, 0x57, 0,    0x77, 0x6E, 0xC0, 0x02, 0x64, 0x87};

// kFull holds every write bit the table tests one by one (0x2, 0x4, 0x40, 0x10000, 0x40000,
// 0x80000), kModify holds 0x2, 0x4 and 0x10000, and kReadExecute holds none of them. That is why
// Users reading and executing in Base leaves a folder unwritable.
constexpr std::uint32_t kFull = 0x1F01FF;
constexpr std::uint32_t kModify = 0x1301BF;
constexpr std::uint32_t kReadExecute = 0x1200A9;
constexpr std::uint8_t kInherited = PermissionEntry::kInherited;
constexpr std::uint8_t kInheritOnlyDown = 0x0B;  // to files and folders below, not to itself

// Deny passes entry type 1 and AllowObject type 5; Allow leaves the type to the default of
// FakeFileSystem::Allowed.
PermissionEntry Allow(std::uint32_t mask, const AccountId& account, std::uint8_t flags = 0) {
    return FS::Allowed(mask, account, flags);
}
// The case of Everyone denied write shows that a deny entry grants nothing and never makes an
// object writable.
PermissionEntry Deny(std::uint32_t mask, const AccountId& account) { return FS::Allowed(mask, account, 0, 1); }

// An object entry (type 5) with one GUID before its account.
PermissionEntry AllowObject(std::uint32_t mask, const AccountId& account) {
    PermissionEntry entry = FS::Allowed(mask, account, 0, 5);
    // A flags word of 1 followed by a 16-byte GUID.
    const std::vector<std::uint8_t> flagsAndGuid = {1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Inserted after the first eight bytes, so the account stays at the end of the entry.
    entry.bytes.insert(entry.bytes.begin() + 8, flagsAndGuid.begin(), flagsAndGuid.end());
    // Byte 2 holds the entry's length and is rewritten so it counts the 20 inserted bytes.
    entry.bytes[2] = static_cast<std::uint8_t>(entry.bytes.size());
    return entry;
}

Security Owned(const AccountId& owner, std::vector<PermissionEntry> entries) {
    // The true marks a permission list as present; the case with false, and no list, expects
    // anyone to be able to write.
    return {owner, {true, false, std::move(entries)}};
}

// The entries every installed folder starts with.
std::vector<PermissionEntry> Base(std::vector<PermissionEntry> more = {}) {
    // Administrators and SYSTEM get full control and Users only read and execute, so Base alone
    // leaves an object owned by Administrators unwritable by others.
    std::vector<PermissionEntry> entries = {Allow(kFull, FS::kAdministratorsAccount, kInherited),
                                            Allow(kFull, FS::kSystemAccount, kInherited),
                                            Allow(kReadExecute, kUsers, kInherited)};
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

TEST(Permissions, WritableByOthersDecidedFromOwnerAndEntries) {
    struct Case {
        const char* name;
        Security security;
        bool writable;
    };
    // Cut to ten bytes with a length field that agrees, so the entry ends before its account; the
    // table expects such an entry to count as writable by others.
    PermissionEntry truncated = Allow(kFull, kUsers);
    truncated.bytes.resize(10);
    truncated.bytes[2] = 10;
    // Besides the entries, the owner decides: another account, Users or an unread owner makes an
    // object writable, while an empty list with Administrators as owner does not.
    const Case cases[] = {
        {"Program Files: Administrators, SYSTEM, TrustedInstaller; Users read",
         Owned(kTrustedInstaller, Base({Allow(kFull, kTrustedInstaller)})), false},
        {"CREATOR OWNER passed down only",
         Owned(FS::kAdministratorsAccount, Base({Allow(kFull, kCreatorOwner, kInheritOnlyDown)})), false},
        {"Users modify, passed down only: not on the folder itself",
         Owned(FS::kAdministratorsAccount, Base({Allow(kModify, kUsers, kInheritOnlyDown)})), false},
        {"the registering account: full control, owner", Owned(kUser, Base({Allow(kFull, kUser)})), false},
        {"Wine's folders: SYSTEM and the user full, Everyone read",
         Owned(kUser,
               {Allow(kFull, FS::kSystemAccount), Allow(kFull, kUser), Allow(kReadExecute, FS::kEveryoneAccount)}),
         false},
        {"Everyone denied write: not counted, still not writable",
         Owned(FS::kAdministratorsAccount, Base({Deny(kModify, FS::kEveryoneAccount)})), false},
        {"a folder made under C:\\: Authenticated Users modify",
         Owned(FS::kAdministratorsAccount, Base({Allow(kModify, kAuthenticatedUsers, kInherited)})), true},
        {"Users may add files (write data)", Owned(FS::kAdministratorsAccount, Base({Allow(0x2, kUsers)})), true},
        {"Users may add folders (append data)", Owned(FS::kAdministratorsAccount, Base({Allow(0x4, kUsers)})), true},
        {"Users may delete", Owned(FS::kAdministratorsAccount, Base({Allow(0x10000, kUsers)})), true},
        {"Users may delete what it holds", Owned(FS::kAdministratorsAccount, Base({Allow(0x40, kUsers)})), true},
        {"Users may change the permissions", Owned(FS::kAdministratorsAccount, Base({Allow(0x40000, kUsers)})), true},
        {"Users may take ownership", Owned(FS::kAdministratorsAccount, Base({Allow(0x80000, kUsers)})), true},
        {"Users generic write", Owned(FS::kAdministratorsAccount, Base({Allow(0x40000000, kUsers)})), true},
        {"Users generic all", Owned(FS::kAdministratorsAccount, Base({Allow(0x10000000, kUsers)})), true},
        {"Users read attributes and extended attributes only",
         Owned(FS::kAdministratorsAccount, Base({Allow(0x80 | 0x8 | 0x100000, kUsers)})), false},
        {"another account full control", Owned(FS::kAdministratorsAccount, Base({Allow(kFull, kOtherUser)})), true},
        {"CREATOR OWNER on the object itself", Owned(FS::kAdministratorsAccount, Base({Allow(kFull, kCreatorOwner)})),
         true},
        {"another account owns it", Owned(kOtherUser, Base()), true},
        {"owned by Users", Owned(kUsers, Base()), true},
        {"no owner read", Owned({}, Base()), true},
        {"no permission list: anyone may do anything", {FS::kAdministratorsAccount, {false, false, {}}}, true},
        {"an empty list: nobody but the owner", Owned(FS::kAdministratorsAccount, {}), false},
        {"an object entry giving Users write", Owned(FS::kAdministratorsAccount, Base({AllowObject(0x2, kUsers)})),
         true},
        {"an object entry giving SYSTEM write",
         Owned(FS::kAdministratorsAccount, Base({AllowObject(kFull, FS::kSystemAccount)})), false},
        {"an allow entry cut short", Owned(FS::kAdministratorsAccount, Base({truncated})), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is checked as kUser asking.
        EXPECT_EQ(platform::WritableByOthers(c.security, kUser), c.writable);
    }
    // The registering account is trusted only as itself.
    const Security userFolder = Owned(kUser, Base({Allow(kFull, kUser)}));
    // The same folder counts as writable by others for kOtherUser or an empty id, because kUser,
    // its owner with full control, is then someone else.
    EXPECT_TRUE(platform::WritableByOthers(userFolder, kOtherUser));
    EXPECT_TRUE(platform::WritableByOthers(userFolder, {}));
}

}  // namespace
