#pragma once
// The error message that reports a failure to the user.
#include <string>

#include "platform/Failure.h"
#include "platform/Ui.h"

// "Error 32: " followed by the failure's description.
inline std::string FailureMessage(const platform::Failure& failure) {
    return "Error " + std::to_string(failure.Number()) + ": " + failure.Description();
}

// Shows the failure as an error under the application title and waits.
inline void ShowFailure(platform::MessageBoxes& boxes, const platform::Failure& failure) {
    boxes.ShowError(FailureMessage(failure), platform::kApplicationTitle);
}
