// The permissions a new copy of a file is given (OwnPermissions) for lists of
// entries of any bytes, short and malformed ones too. The first byte says
// whether the list is there and protected; then each entry is a length byte
// and that many bytes.
// - A list that is not there stays so; no entry given is inherited.
// - A protected list keeps every entry, in order, changed only in the
//   inherited flag; an unprotected one keeps exactly its own entries, in order.
// - Giving the result again changes nothing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "platform/Permissions.h"

namespace {

using platform::PermissionEntry;
using platform::PermissionList;

PermissionList ListOf(FuzzInput& input) {
    const std::uint8_t head = input.Byte();
    PermissionList list{(head & 1u) == 0, (head & 2u) != 0, {}};
    while (!input.Rest().empty()) {
        const std::size_t length = std::min<std::size_t>(input.Byte(), input.Rest().size());
        const std::string_view bytes = input.Rest().substr(0, length);
        list.entries.push_back({{bytes.begin(), bytes.end()}});
        for (std::size_t i = 0; i < length; ++i) (void)input.Byte();
    }
    return list;
}

// The entry with its inherited flag taken off.
PermissionEntry Own(PermissionEntry entry) {
    if (entry.bytes.size() > 1) entry.bytes[1] &= static_cast<std::uint8_t>(~PermissionEntry::kInherited);
    return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const PermissionList list = ListOf(input);
    const std::optional<PermissionList> own = platform::OwnPermissions(list);
    if (!list.present) {
        DUR_FUZZ_CHECK(own && *own == list);
        return 0;
    }
    std::vector<PermissionEntry> kept;
    for (const PermissionEntry& entry : list.entries) {
        DUR_FUZZ_CHECK(entry.bytes.size() > 1 || !entry.Inherited());
        if (list.isProtected || !entry.Inherited()) kept.push_back(Own(entry));
    }
    if (!list.isProtected && kept.empty()) {
        DUR_FUZZ_CHECK(!own);
        return 0;
    }
    DUR_FUZZ_CHECK(own && own->present && own->isProtected == list.isProtected && own->entries == kept);
    for (const PermissionEntry& entry : own->entries) DUR_FUZZ_CHECK(!entry.Inherited());
    DUR_FUZZ_CHECK(platform::OwnPermissions(*own) == own);
    return 0;
}
