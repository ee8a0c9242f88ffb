/*
 * Converts between a security descriptor's DACL and platform::PermissionList, whose entries hold
 * each ACE as raw bytes. PermissionListOf copies each ACE along with the DACL's presence and
 * protection. AclOf rebuilds an ACL inside a caller-owned DWORD buffer, so the returned ACL is
 * valid only while that buffer lives.
 */
#include "platform/win32/Win32Permissions.h"

platform::ErrorCode PermissionListOf(PSECURITY_DESCRIPTOR descriptor, platform::PermissionList& list) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!GetSecurityDescriptorControl(descriptor, &control, &revision)) return GetLastError();
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) return GetLastError();
    // A DACL marked present but with a null pointer counts as not present, the same as having no
    // DACL.
    list = {present && dacl, (control & SE_DACL_PROTECTED) != 0, {}};
    if (!list.present) return ERROR_SUCCESS;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) return GetLastError();
        const auto* bytes = static_cast<const std::uint8_t*>(ace);
        // The ACE's own AceSize decides how many bytes are copied, so ACE types this code does not
        // know pass through unchanged.
        list.entries.push_back({{bytes, bytes + static_cast<const ACE_HEADER*>(ace)->AceSize}});
    }
    return ERROR_SUCCESS;
}

platform::ErrorCode AclOf(const platform::PermissionList& list, std::vector<DWORD>& buffer, PACL& acl) {
    std::size_t size = sizeof(ACL);
    for (const auto& entry : list.entries) size += entry.bytes.size();
    // 65532 is the largest multiple of 4 that fits the 16-bit AclSize; a header plus entries above
    // that is refused before any allocation.
    if (size > (MAXWORD & ~3u)) return ERROR_INVALID_PARAMETER;  // an ACL's size: 16 bits, whole DWORDs
    // The size is rounded up to whole DWORDs: a 30-byte total gives 8 DWORDs, and InitializeAcl
    // receives the rounded 32 bytes.
    buffer.assign((size + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
    const std::size_t bytes = buffer.size() * sizeof(DWORD);
    acl = reinterpret_cast<PACL>(buffer.data());
    // Revision 4 holds every kind of entry a file can carry.
    if (!InitializeAcl(acl, static_cast<DWORD>(bytes), ACL_REVISION_DS)) return GetLastError();
    for (const auto& entry : list.entries) {
        // Each entry's header tells its size, which AddAce trusts.
        if (entry.bytes.size() < sizeof(ACE_HEADER) ||
            (entry.bytes[2] | entry.bytes[3] << 8) != static_cast<int>(entry.bytes.size()))
            return ERROR_INVALID_PARAMETER;
        // MAXDWORD appends each entry after the previous ones, keeping the list's order.
        if (!AddAce(acl, ACL_REVISION_DS, MAXDWORD, const_cast<std::uint8_t*>(entry.bytes.data()),
                    static_cast<DWORD>(entry.bytes.size())))
            return GetLastError();
    }
    return ERROR_SUCCESS;
}
