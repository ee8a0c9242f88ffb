#pragma once
// The error message that reports a failure to the user: "Error N: " and the
// failure's description, the one format of every failure the agent shows.
#include <string>

#include "platform/Failure.h"
#include "platform/Ui.h"

namespace platform {
namespace error {
inline constexpr ErrorCode kInternalError = 1359;  // ERROR_INTERNAL_ERROR
}  // namespace error

// The failure that the exception being handled stands for: a Failure as it
// is; running out of memory as error 8; any other exception as an internal
// error with its text. Call only inside a catch block.
Failure FailureOfCurrentException();
}  // namespace platform

// "Error 32: " followed by the failure's description.
inline std::string FailureMessage(const platform::Failure& failure) {
    std::string message = "Error ";
    message.append(std::to_string(failure.Number())).append(": ").append(failure.what());
    return message;
}

// Shows the failure as an error under the application title and waits.
inline void ShowFailure(platform::MessageBoxes& boxes, const platform::Failure& failure,
                        platform::WindowHandle owner = platform::kNoOwner) {
    boxes.ShowError(FailureMessage(failure), platform::kApplicationTitle, owner);
}

// The boxes through which the failures that the guard catches where the
// window system calls the agent are shown, from its construction to its end;
// the boxes registered before come back then. The program registers its
// message boxes for its whole run, and the agent's WaitingBoxes while the
// agent lives, so that such a box waits like every other box of the agent.
// One thread, the window thread.
class FailureBoxes {
public:
    explicit FailureBoxes(platform::MessageBoxes& boxes);
    ~FailureBoxes();
    FailureBoxes(const FailureBoxes&) = delete;
    FailureBoxes& operator=(const FailureBoxes&) = delete;

    // Shows `text` as an error under the application title through the boxes
    // registered last, and waits; false when none are registered.
    [[nodiscard]] static bool Show(const std::string& text);
    [[nodiscard]] static bool Registered();

private:
    platform::MessageBoxes* previous_;
};
