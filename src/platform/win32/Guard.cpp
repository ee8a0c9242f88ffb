#include "platform/win32/Guard.h"

#include <string>
#include <vector>

#include "platform/FailureMessage.h"

namespace {

// One thread, the window thread: no lock.
std::vector<std::string> g_kept;

// A modal box inside these would run a message loop while the window goes
// away or the session ends.
bool KeepsTheBox(UINT message) {
    return message == WM_DESTROY || message == WM_NCDESTROY || message == WM_ENDSESSION ||
           message == WM_QUERYENDSESSION;
}

// Keeps `text` for the message loop and wakes the loop to show it.
void Keep(const std::string& text) {
    g_kept.push_back(text);
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
}

}  // namespace

void ReportCurrentFailure(UINT message) {
    try {
        const std::string text = FailureMessage(platform::FailureOfCurrentException());
        if (KeepsTheBox(message) || !FailureBoxes::Show(text)) Keep(text);
    } catch (...) {
        // Not even the message could be built (no memory): nothing more to do.
    }
}

void ShowKeptFailures() {
    if (g_kept.empty() || !FailureBoxes::Registered()) return;  // kept until boxes are registered
    std::vector<std::string> kept;
    kept.swap(g_kept);
    // Once the last window has gone its quit is posted, and a box's own loop
    // would end at once on it: it is taken off and posted again after them.
    MSG quit{};
    const bool quitting = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    for (const std::string& text : kept) static_cast<void>(FailureBoxes::Show(text));
    if (quitting) PostQuitMessage(static_cast<int>(quit.wParam));
}
