#pragma once
// The text of the error message that reports a failure to the user.
#include <string>

#include "platform/Failure.h"

// "Error 32: " followed by the failure's description.
inline std::string FailureMessage(const platform::Failure& failure) {
    return "Error " + std::to_string(failure.Number()) + ": " + failure.Description();
}
