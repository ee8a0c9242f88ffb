// The one format of every failure the agent shows: "Error N: description".
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/FailureMessage.h"

namespace {

TEST(FailureMessage, EveryExceptionBecomesErrorNumberAndDescription) {
    const struct {
        const char* name;
        void (*thrower)();
        const char* message;
    } cases[] = {
        {"a failure", [] { throw platform::Failure(32, "Cannot read \"C:\\DUR\\wexdur.ini\": in use."); },
         "Error 32: Cannot read \"C:\\DUR\\wexdur.ini\": in use."},
        {"out of memory", [] { throw std::bad_alloc(); }, "Error 8: there is not enough memory"},
        {"another standard exception", [] { throw std::logic_error("window used after it was closed"); },
         "Error 1359: window used after it was closed"},
        {"anything else", [] { throw 42; }, "Error 1359: an unexpected failure"},
    };
    for (const auto& c : cases) {
        std::string message;
        try {
            c.thrower();
        } catch (...) {
            message = FailureMessage(platform::FailureOfCurrentException());
        }
        EXPECT_EQ(message, c.message) << c.name;
    }
}

}  // namespace
