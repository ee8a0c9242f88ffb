#pragma once
// Resource ids of DURAgent.exe, shared by its resource script and the code.
// Plain #defines, so that the resource compiler reads this header too.

// The agent's icon (16x16 and 32x32 in 16 colours first, then 16 to 256
// pixels in 32 bits with alpha): the main window, the tray,
// the title bars of the Credits and MP3 player windows, the About picture.
// The lowest icon id, so Explorer shows it for the executable too.
#define IDI_AGENT 1
