#pragma once
// The screen as the layout sees it.

// The screen's DPI (LOGPIXELSY of the screen's device context), or 96 when
// the screen cannot be asked.
int ScreenDpi();
