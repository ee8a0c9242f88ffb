#pragma once
// The process ends when the last window of the agent has been destroyed:
// every top-level window of the agent counts itself in on WM_CREATE and out
// on WM_NCDESTROY.
void AgentWindowOpened();
void AgentWindowClosed();  // posts WM_QUIT when none is left
