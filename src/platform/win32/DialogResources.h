#pragma once
// Resource ids of the dialog windows, shared by Win32Dialogs.rc and the code.
#define IDI_OPROG 201  // the About window's own title-bar icon
