#pragma once
// The calling thread's last error as an ErrorCode, for calls that report a
// failure through it and sometimes leave it unset.
#include <windows.h>

#include "platform/Failure.h"

// GetLastError, or `fallback` when the failed call set no error: a failure
// is never passed on as success.
inline platform::ErrorCode LastErrorOr(platform::ErrorCode fallback) {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : fallback;
}
