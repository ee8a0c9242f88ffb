#pragma once
// A file's permission list between the core's form and the system's: the
// entries of a security descriptor's DACL, and the ACL built from entries.
#include <windows.h>

#include <vector>

#include "platform/Failure.h"
#include "platform/Permissions.h"

// The DACL and its protection as `descriptor` holds them; no DACL is a list
// that is not present.
[[nodiscard]] platform::ErrorCode PermissionListOf(PSECURITY_DESCRIPTOR descriptor, platform::PermissionList& list);

// Builds in `buffer` an ACL of the entries, in their order, and gives it.
[[nodiscard]] platform::ErrorCode AclOf(const platform::PermissionList& list, std::vector<DWORD>& buffer, PACL& acl);
