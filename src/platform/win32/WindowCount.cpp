/*
 * Counts open agent windows, and quits the process when none remain.
 */
#include "platform/win32/WindowCount.h"

#include <windows.h>

namespace {
int g_openWindows = 0;
}

void AgentWindowOpened() { ++g_openWindows; }

void AgentWindowClosed() {
    if (--g_openWindows <= 0) PostQuitMessage(0);
}
