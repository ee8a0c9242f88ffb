#pragma once
// The one guard at the boundaries where the window system calls the agent
// (window procedures, the hook, WinMain): nothing the agent throws crosses
// into Windows. A failure is reported as "Error N: ..." under the
// application title, through the FailureBoxes registered last; while a
// window is being destroyed or the session ends, or while no boxes are
// registered, the box is not shown inside that message but kept for the
// message loop.
#include <windows.h>

#include <utility>

// Reports the exception being handled; call only inside a catch block.
void ReportCurrentFailure(UINT message);

// Shows the boxes of failures kept during destruction or session end.
void ShowKeptFailures();

// The message of work that runs outside every window message (WinMain's):
// its failure is shown at once.
inline constexpr UINT kOutsideAnyMessage = 0;

// Runs `work` for `message`; true when it ended without an exception.
template <class Work>
bool Guarded(UINT message, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        ReportCurrentFailure(message);
        return false;
    }
}
