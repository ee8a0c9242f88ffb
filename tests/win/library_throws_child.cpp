// Linked as DURAgent.exe is, with the program's own definitions of the C++
// library's throw helpers: the library's failures still reach a catch and
// become the failure the agent shows. Exit code 0 when each did; each that
// did not is printed.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/FailureMessage.h"

namespace {

template <class Action>
int Expect(const char* name, Action action, platform::ErrorCode number, const char* textPart) {
    try {
        action();
    } catch (...) {
        const platform::Failure failure = platform::FailureOfCurrentException();
        if (failure.Number() == number && std::string(failure.what()).find(textPart) != std::string::npos) return 0;
        std::printf("%s: error %lu \"%s\"\n", name, static_cast<unsigned long>(failure.Number()), failure.what());
        return 1;
    }
    std::printf("%s: nothing thrown\n", name);
    return 1;
}

}  // namespace

int main() {
    int failed = 0;
    // Past the longest string: out of memory, as the agent reports it.
    failed += Expect(
        "string past its longest",
        [] {
            std::string text;
            text.reserve(text.max_size() + 1);
        },
        platform::error::kNotEnoughMemory, "");
    // An index past the end keeps the library's own text.
    failed += Expect(
        "vector index past the end", [] { (void)std::vector<int>().at(3); }, platform::error::kInternalError,
        "_M_range_check");
    failed += Expect(
        "string position past the end", [] { (void)std::string("abc").substr(7); }, platform::error::kInternalError,
        "basic_string::substr");
    return failed == 0 ? 0 : 1;
}
