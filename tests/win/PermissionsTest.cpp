// Permission lists between the core's form and the system's ACLs, and on
// Wine's files. Wine keeps no list on a file: it answers from the Unix mode,
// so what a file carries of its own is proven in memory here and on the
// host for the rewrite.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "TestFolder.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Permissions.h"
#include "platform/win32/Win32Process.h"

namespace {

using platform::PermissionEntry;
using platform::PermissionList;
namespace error = platform::error;

struct WellKnownSid {
    explicit WellKnownSid(WELL_KNOWN_SID_TYPE type) {
        DWORD size = sizeof bytes;
        EXPECT_TRUE(CreateWellKnownSid(type, nullptr, bytes, &size));
    }
    PSID Get() { return bytes; }
    BYTE bytes[SECURITY_MAX_SID_SIZE] = {};
};

std::vector<std::uint8_t> AceBytes(PACL acl, DWORD index) {
    void* ace = nullptr;
    EXPECT_TRUE(GetAce(acl, index, &ace));
    if (!ace) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(ace);
    return {bytes, bytes + static_cast<const ACE_HEADER*>(ace)->AceSize};
}

// A list as a user might leave it on wexdur.ini: guests may not write, everyone
// may read, and the users' read access handed down by the folder.
class Win32PermissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(InitializeAcl(acl(), sizeof aclBuffer_, ACL_REVISION));
        ASSERT_TRUE(AddAccessDeniedAceEx(acl(), ACL_REVISION, 0, FILE_GENERIC_WRITE, guests_.Get()));
        ASSERT_TRUE(AddAccessAllowedAceEx(acl(), ACL_REVISION, 0, FILE_GENERIC_READ, everyone_.Get()));
        ASSERT_TRUE(AddAccessAllowedAceEx(acl(), ACL_REVISION, INHERITED_ACE, FILE_GENERIC_READ, users_.Get()));
        ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION));
        ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor_, TRUE, acl(), FALSE));
    }
    PACL acl() { return reinterpret_cast<PACL>(aclBuffer_); }

    WellKnownSid guests_{WinBuiltinGuestsSid};
    WellKnownSid everyone_{WinWorldSid};
    WellKnownSid users_{WinBuiltinUsersSid};
    alignas(DWORD) BYTE aclBuffer_[512] = {};
    SECURITY_DESCRIPTOR descriptor_ = {};
};

TEST_F(Win32PermissionsTest, ADescriptorsListComesOutEntryForEntryAndGoesBackTheSame) {
    for (const bool isProtected : {false, true}) {
        SCOPED_TRACE(isProtected ? "protected" : "inheriting");
        ASSERT_TRUE(SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, isProtected ? SE_DACL_PROTECTED : 0));
        PermissionList list;
        ASSERT_EQ(PermissionListOf(&descriptor_, list), error::kSuccess);
        EXPECT_TRUE(list.present);
        EXPECT_EQ(list.isProtected, isProtected);
        ASSERT_EQ(list.entries.size(), 3u);
        for (DWORD i = 0; i < 3; ++i) EXPECT_EQ(list.entries[i].bytes, AceBytes(acl(), i)) << i;
        EXPECT_FALSE(list.entries[0].Inherited());
        EXPECT_FALSE(list.entries[1].Inherited());
        EXPECT_TRUE(list.entries[2].Inherited());

        std::vector<DWORD> buffer;
        PACL built = nullptr;
        ASSERT_EQ(AclOf(list, buffer, built), error::kSuccess);
        ASSERT_TRUE(IsValidAcl(built));
        ASSERT_EQ(built->AceCount, 3);
        for (DWORD i = 0; i < 3; ++i) EXPECT_EQ(AceBytes(built, i), AceBytes(acl(), i)) << i;
    }
}

// What the rewrite gives wexdur.bak of this list, as the system's ACL: the
// deny before the allow, the folder's entry left to the folder.
TEST_F(Win32PermissionsTest, TheOwnEntriesMakeAnAclInTheirOrder) {
    PermissionList list;
    ASSERT_EQ(PermissionListOf(&descriptor_, list), error::kSuccess);
    const auto own = platform::OwnPermissions(list);
    ASSERT_TRUE(own);
    std::vector<DWORD> buffer;
    PACL built = nullptr;
    ASSERT_EQ(AclOf(*own, buffer, built), error::kSuccess);
    ASSERT_EQ(built->AceCount, 2);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(built, 0, &ace));
    EXPECT_EQ(static_cast<ACE_HEADER*>(ace)->AceType, ACCESS_DENIED_ACE_TYPE);
    EXPECT_TRUE(EqualSid(&static_cast<ACCESS_DENIED_ACE*>(ace)->SidStart, guests_.Get()));
    ASSERT_TRUE(GetAce(built, 1, &ace));
    EXPECT_EQ(static_cast<ACE_HEADER*>(ace)->AceType, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_EQ(static_cast<ACCESS_ALLOWED_ACE*>(ace)->Mask, static_cast<DWORD>(FILE_GENERIC_READ));
    EXPECT_TRUE(EqualSid(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, everyone_.Get()));
}

TEST_F(Win32PermissionsTest, NoListAndBrokenEntries) {
    PermissionList list;
    // A descriptor without a DACL, and one whose DACL is null: no list.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor_, FALSE, nullptr, FALSE));
    ASSERT_EQ(PermissionListOf(&descriptor_, list), error::kSuccess);
    EXPECT_FALSE(list.present);
    ASSERT_TRUE(SetSecurityDescriptorDacl(&descriptor_, TRUE, nullptr, FALSE));
    ASSERT_EQ(PermissionListOf(&descriptor_, list), error::kSuccess);
    EXPECT_FALSE(list.present);
    EXPECT_TRUE(list.entries.empty());

    // An entry shorter than its header, or of another size than its header says.
    std::vector<DWORD> buffer;
    PACL built = nullptr;
    for (const auto& bytes : {std::vector<std::uint8_t>{0, 0}, std::vector<std::uint8_t>{0, 0, 8, 0, 1, 2},
                              std::vector<std::uint8_t>{0, 0, 4, 0, 1, 2, 3, 4}}) {
        EXPECT_EQ(AclOf({true, false, {PermissionEntry{bytes}}}, buffer, built),
                  static_cast<platform::ErrorCode>(ERROR_INVALID_PARAMETER));
    }
    // More entries than an ACL's 16-bit size can hold.
    PermissionList tooMany{true, false, {}};
    tooMany.entries.assign(0x10000 / 16, PermissionEntry{{0, 0, 16, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}});
    EXPECT_EQ(AclOf(tooMany, buffer, built), static_cast<platform::ErrorCode>(ERROR_INVALID_PARAMETER));
}

// Through the layer on Wine's files: a file's list is read, and set on
// another; a missing file is named as missing.
TEST(Win32FileSystemPermissions, AFilesListIsReadAndSet) {
    TestFolder folder;
    Win32FileSystem fs;
    const std::string source = folder.File("wexdur.ini");
    const std::string target = folder.File("wexdur.bak");
    for (const auto& path : {source, target}) {
        std::unique_ptr<platform::OutputFile> out;
        ASSERT_EQ(fs.CreateNew(path, out), error::kSuccess);
        ASSERT_EQ(out->Close(), error::kSuccess);
    }
    PermissionList list;
    ASSERT_EQ(fs.ReadPermissions(source, list), error::kSuccess);
    EXPECT_TRUE(list.present);
    EXPECT_FALSE(list.entries.empty());
    EXPECT_EQ(fs.WritePermissions(target, list), error::kSuccess);
    PermissionList written;
    ASSERT_EQ(fs.ReadPermissions(target, written), error::kSuccess);
    EXPECT_EQ(written, list);

    EXPECT_EQ(fs.ReadPermissions(folder.File("missing.ini"), list), error::kFileNotFound);
    EXPECT_EQ(fs.WritePermissions(folder.File("missing.ini"), written), error::kFileNotFound);
}

// A folder's and a file's owner and list, and the account the process runs
// as: Wine makes the current user the owner, with full control for SYSTEM and
// that user and read for Everyone, so nobody else may change them. The
// account matches the token's, and a missing path is named as missing.
TEST(Win32FileSystemPermissions, OwnerAndListOfAFolderAndAFileAndTheUsersAccount) {
    TestFolder folder;
    Win32FileSystem fs;
    const std::string file = folder.File("DURAgent.exe");
    std::unique_ptr<platform::OutputFile> out;
    ASSERT_EQ(fs.CreateNew(file, out), error::kSuccess);
    ASSERT_EQ(out->Close(), error::kSuccess);
    platform::AccountId user;
    ASSERT_EQ(Win32Process().UserAccount(user), error::kSuccess);
    ASSERT_TRUE(IsValidSid(user.data()));
    EXPECT_EQ(user.size(), static_cast<std::size_t>(GetLengthSid(user.data())));
    WellKnownSid system(WinLocalSystemSid);
    EXPECT_FALSE(EqualSid(user.data(), system.Get()));
    for (const std::string& path : {folder.Path(), file}) {
        SCOPED_TRACE(path);
        platform::Security security;
        ASSERT_EQ(fs.ReadSecurity(path, security), error::kSuccess);
        ASSERT_FALSE(security.owner.empty());
        EXPECT_TRUE(EqualSid(security.owner.data(), user.data()));
        EXPECT_TRUE(security.list.present);
        EXPECT_FALSE(security.list.entries.empty());
        EXPECT_FALSE(platform::WritableByOthers(security, user));
        // Another account asking would not be trusted with what this one owns.
        EXPECT_TRUE(platform::WritableByOthers(security, {system.bytes, system.bytes + GetLengthSid(system.Get())}));
    }
    platform::Security missing;
    EXPECT_EQ(fs.ReadSecurity(folder.File("missing.exe"), missing), error::kFileNotFound);
}

}  // namespace
