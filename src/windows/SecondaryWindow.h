#pragma once
// A secondary window of the agent (About, Credits, MP3 player finder), as the
// tray menu commands and the one-window rule see it.

class SecondaryWindow {
public:
    virtual ~SecondaryWindow() = default;
    // Shows the window without making it modal. A window that is not loaded is
    // created first, which runs its Form_Load; an open one is only shown again.
    virtual void Show() = 0;
    // Closes and destroys the window; does nothing when it is not loaded.
    virtual void Unload() = 0;
    virtual bool IsLoaded() const = 0;
};
