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
    return "Error " + std::to_string(failure.Number()) + ": " + failure.Description();
}

// Shows the failure as an error under the application title and waits.
inline void ShowFailure(platform::MessageBoxes& boxes, const platform::Failure& failure,
                        platform::WindowHandle owner = platform::kNoOwner) {
    boxes.ShowError(FailureMessage(failure), platform::kApplicationTitle, owner);
}
