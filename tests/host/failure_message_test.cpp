// The one format of every failure the agent shows: "Error N: description".
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "FakeMessageBoxes.h"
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

// The guard's failures go to the boxes registered last: the agent's while it
// lives, the program's before and after; without any, nothing is shown and
// the guard keeps the failure.
TEST(FailureBoxes, TheBoxesRegisteredLastShowTheFailureUntilTheirEnd) {
    EXPECT_FALSE(FailureBoxes::Registered());
    EXPECT_FALSE(FailureBoxes::Show("Error 5: before any boxes"));
    FakeMessageBoxes program;
    FakeMessageBoxes agent;
    {
        const FailureBoxes programBoxes(program);
        {
            const FailureBoxes agentBoxes(agent);
            EXPECT_TRUE(FailureBoxes::Show("Error 5: while the agent lives"));
        }
        EXPECT_TRUE(FailureBoxes::Show("Error 8: after the agent"));
    }
    EXPECT_FALSE(FailureBoxes::Registered());
    EXPECT_FALSE(FailureBoxes::Show("Error 1359: after the program"));

    ASSERT_EQ(agent.shown.size(), 1u);
    EXPECT_EQ(agent.shown[0].text, "Error 5: while the agent lives");
    EXPECT_EQ(agent.shown[0].title, platform::kApplicationTitle);
    EXPECT_TRUE(agent.shown[0].error);
    EXPECT_EQ(agent.shown[0].owner, platform::kNoOwner);
    ASSERT_EQ(program.shown.size(), 1u);
    EXPECT_EQ(program.shown[0].text, "Error 8: after the agent");
}

}  // namespace
