#pragma once
// Fixed-size dialog windows built from a geometry table: a frame, labels,
// command buttons and a picture. Sizes and positions are in twips and become
// pixels at the DPI of the window's monitor, again when the window moves to a
// monitor of another DPI. Texts are bytes in the system's ANSI code page.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Failure.h"
#include "platform/Ui.h"
#include "platform/Units.h"

namespace platform {

enum class ControlKind {
    Frame,         // a group box; controls may stand inside it
    Button,        // a command button, a tab stop
    Label,         // single-line static text, left-aligned
    CentredLabel,  // multi-line static text, each line centred
    Picture,       // an icon, centred in the control
};

enum class FontKind {
    Default,    // the window's font: MS Sans Serif 8 pt (FontAt: its TrueType twin above 96 dpi)
    Arial,      // Arial 8.25 pt, Central European character set
    ArialBold,  // the same, weight 700
};

enum class IconKind { Agent, About };

inline constexpr int kNoContainer = -1;
inline constexpr int kNoTabStop = -1;

struct ControlGeometry {
    ControlKind kind;
    std::string_view text;         // the text the control is created with
    int left, top, width, height;  // twips, from the container's client area
    int tabIndex;                  // creation order; kNoTabStop for none
    FontKind font = FontKind::Default;
    int container = kNoContainer;  // index of the frame holding the control
};

// The caption is set by the window's load; the window is created without one.
struct WindowGeometry {
    int clientWidth, clientHeight;  // twips
    bool taskbarButton;
    IconKind titleIcon;
    std::span<const ControlGeometry> controls;
};

// What a dialog reports back; called on the window thread.
class DialogEvents {
public:
    virtual ~DialogEvents() = default;
    // A button was clicked; `control` is its index in the geometry table.
    virtual void Clicked(std::size_t control) = 0;
};

// One dialog window, created hidden and centred on the screen.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetText(std::size_t control, const std::string& text) = 0;
    virtual void Enable(std::size_t control, bool enabled) = 0;
    // Shows the icon in a picture control.
    virtual void SetIcon(std::size_t control, IconKind icon) = 0;
    // Makes the window visible and brings it to the front, without blocking.
    virtual void Show() = 0;
    // Destroys the window; does nothing when it is already gone.
    virtual void Close() = 0;
    // False once the window has been destroyed (by Close or by the user).
    virtual bool IsOpen() const = 0;
    // The window, as the owner of its message boxes.
    virtual WindowHandle Handle() const = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Creates the window and its controls; `events` must outlive the window.
    [[nodiscard]] virtual ErrorCode Create(const WindowGeometry& geometry, DialogEvents& events,
                                           std::unique_ptr<Dialog>& dialog) = 0;
};

}  // namespace platform
