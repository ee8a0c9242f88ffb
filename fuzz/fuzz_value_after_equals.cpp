// ValueAfterEquals against its arithmetic definition; the value is always a
// suffix of the line and never longer than the line.
#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"
#include "settings/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string value = ValueAfterEquals(line);
    DUR_FUZZ_CHECK(value == ReferenceValue(line));
    DUR_FUZZ_CHECK(value.size() < line.size() || line.empty());
    DUR_FUZZ_CHECK(line.ends_with(value));
    const std::string folder = AddBackslash(line, {});
    DUR_FUZZ_CHECK(folder.ends_with('\\') && folder.size() - line.size() <= 1 && folder.starts_with(line));
    return 0;
}
