// Key path splitting and the shaping of a read: a well-formed path splits at
// its first backslash, a malformed one is left alone with one message, and
// the shaping never grows the text.
#include <cstdio>
#include <cstdlib>

#include "FakeMessageBoxes.h"
#include "FakeRegistry.h"
#include "FuzzInput.h"
#include "registry/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const bool shaping = input.Byte() & 1;
    const std::string text(input.Rest());
    if (shaping) {
        const std::string buffer = text.substr(0, kRegistryBufferSize) +
                                   std::string(kRegistryBufferSize - std::min(text.size(), kRegistryBufferSize), ' ');
        const std::string shaped = ShapeRegistryText(buffer);
        DUR_FUZZ_CHECK(shaped.size() <= buffer.size());
        DUR_FUZZ_CHECK(shaped.empty() || shaped.front() != ' ');
        DUR_FUZZ_CHECK(buffer.find(shaped) != std::string::npos);
        return 0;
    }
    FakeRegistryApi api;
    FakeMessageBoxes boxes;
    Registry registry(api, boxes);
    std::string path = text;
    platform::RegistryKey root = 12345;
    const bool ok = registry.SplitKeyPath(path, root);
    const bool wellFormed = text.starts_with("HKEY_") && !text.ends_with('\\');
    DUR_FUZZ_CHECK(ok == wellFormed);
    DUR_FUZZ_CHECK(boxes.shown.size() == (ok ? 0u : 1u));
    if (!ok) {
        DUR_FUZZ_CHECK(path == text && root == 12345);
        return 0;
    }
    const std::size_t slash = text.find('\\');
    const std::string rootName = text.substr(0, slash);
    DUR_FUZZ_CHECK(root == RootKeyFromName(rootName));
    DUR_FUZZ_CHECK(path == (slash == std::string::npos ? "" : text.substr(slash + 1)));
    // A read through the registry never opens anything under an unknown root.
    const std::string read = registry.RegReadString(text, "v");
    DUR_FUZZ_CHECK(root != 0 || (read.empty() && api.opened.empty()));
    return 0;
}
