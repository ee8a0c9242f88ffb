#pragma once
// Dialog windows of Windows (user32, gdi32, ANSI calls) from a geometry table.
// Each window has a fixed single border with title bar, system menu and close
// button, is centred on the screen, and counts among the agent's windows.
#include <windows.h>

#include "platform/DialogLayout.h"
#include "platform/Dialogs.h"

// A control's window id: this plus its index in the geometry table.
inline constexpr int kDialogFirstControlId = 100;

// The font of a FontSpec (CreateFontA); the caller owns it.
HFONT MakeFont(const platform::FontSpec& font);

// The resource ids of the two icons a dialog can show.
struct DialogIconIds {
    int agent;  // the agent's icon: title bar of the finder and Credits, About picture
    int about;  // the About window's own title-bar icon
};

class Win32Dialogs final : public platform::Dialogs {
public:
    explicit Win32Dialogs(DialogIconIds icons) : icons_(icons) {}
    platform::ErrorCode Create(const platform::WindowGeometry& geometry, platform::DialogEvents& events,
                               std::unique_ptr<platform::Dialog>& dialog) override;

private:
    DialogIconIds icons_;
};

// For the message loop: lets an agent dialog handle Tab, the arrow keys and
// Enter (which clicks the focused button).
// `msg` points to a MSG; true when the message was used and must not be
// dispatched.
bool IsAgentDialogMessage(void* msg);
