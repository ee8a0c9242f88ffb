/*
 * Retries file steps another program holds: WhileHeld loops by itself, while
 * PauseWhileHeldAtTheMove counts in its caller's variable.
 */
#include "settings/Held.h"

bool IsHeld(platform::ErrorCode code) {
    return code == platform::error::kSharingViolation || code == platform::error::kLockViolation;
}

platform::ErrorCode WhileHeld(platform::FileSystem& fs, FunctionRef<platform::ErrorCode()> step) {
    platform::ErrorCode code = step();
    // With 20 tries and 50 ms pauses, step runs at most 20 times, pausing 19 times (about 0.95 s).
    for (int tries = 1; tries < kHeldTries && IsHeld(code); ++tries) {
        fs.Pause(kHeldPause);
        code = step();
    }
    return code;
}

void PauseWhileHeldAtTheMove(platform::FileSystem& fs, int& tries, const std::string& path) {
    if (++tries == kHeldTries) throw platform::Failure::CannotReplace(platform::error::kSharingViolation, path);
    fs.Pause(kHeldPause);
}
