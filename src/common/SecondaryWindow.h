#pragma once
// What the shell and the secondary windows (About, Credits, MP3 player
// finder) know of each other: a window as the tray commands and the
// one-window rule see it, and the agent's shared values as a window sees
// them. Both folders build on this one, neither on the other.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::string_view kAboutWindowId = "oprogramu";
inline constexpr std::string_view kCreditsWindowId = "credits";
inline constexpr std::string_view kMp3PlayWindowId = "mp3play";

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

// The shared values that a secondary window reads, and the one-window rule
// that its load enters.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual const std::string& Folder() const = 0;    // the program folder
    virtual const std::string& Language() const = 0;  // the active language pack
    virtual const std::string& MessageText(std::size_t index) const = 0;
    // Closes the window loaded last unless it is `id`, then names `id` as it.
    virtual void EnterWindow(std::string_view id) = 0;
};
