#include "platform/win32/Win32Dialogs.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/win32/Guard.h"
#include "platform/win32/LastError.h"
#include "platform/win32/ScopedWin.h"
#include "platform/win32/Win32Screen.h"
#include "platform/win32/WindowCount.h"

namespace {

constexpr const char* kClassName = "DURAgentDialog";
constexpr int kFirstControlId = kDialogFirstControlId;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

static_assert(platform::kWeightNormal == FW_NORMAL && platform::kWeightBold == FW_BOLD);
static_assert(platform::kDefaultCharset == DEFAULT_CHARSET && platform::kCentralEuropeanCharset == EASTEUROPE_CHARSET);

struct ControlClass {
    const char* className;
    DWORD style;
};

ControlClass ClassOf(platform::ControlKind kind) {
    switch (kind) {
    case platform::ControlKind::Frame: return {"BUTTON", BS_GROUPBOX};
    case platform::ControlKind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    case platform::ControlKind::Label: return {"STATIC", SS_LEFTNOWORDWRAP};
    case platform::ControlKind::CentredLabel: return {"STATIC", SS_CENTER};
    case platform::ControlKind::Picture: break;
    }
    return {"STATIC", SS_ICON | SS_CENTERIMAGE};
}

// A window without a taskbar button is owned by this hidden window.
HWND HiddenOwner() {
    static HWND owner = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    return owner;
}

class Win32Dialog final : public platform::Dialog {
public:
    Win32Dialog(const platform::WindowGeometry& geometry, platform::DialogEvents& events, DialogIconIds icons)
        : geometry_(geometry), events_(events), icons_(icons), exStyle_(geometry.taskbarButton ? WS_EX_APPWINDOW : 0),
          dpi_(ScreenDpi()) {
        Register();
        // Made at the system's DPI, the window learns which monitor it is on;
        // at another DPI there it is sized and centred again.
        const RECT place = CentredPlace();
        hwnd_ = CreateWindowExA(exStyle_, kClassName, "", kStyle, place.left, place.top, place.right - place.left,
                                place.bottom - place.top, geometry.taskbarButton ? nullptr : HiddenOwner(), nullptr,
                                Instance(), this);
        if (!hwnd_) {
            creationError_ = LastErrorOr(ERROR_NOT_ENOUGH_MEMORY);
            return;
        }
        if (const int dpi = WindowDpi(hwnd_); dpi != dpi_) {
            dpi_ = dpi;
            const RECT centred = CentredPlace();
            MoveTo(centred);
        }
        SetTitleIcons();
        try {
            CreateControls();
        } catch (...) {
            // No destructor runs for an object whose constructor throws: the
            // window must not stay behind pointing at it.
            DestroyWindow(hwnd_);
            throw;
        }
    }
    ~Win32Dialog() override {
        Close();
        ReleaseResources();
    }
    // Why the window could not be made; error::kSuccess when it was.
    platform::ErrorCode CreationError() const { return creationError_; }

    void SetCaption(const std::string& caption) override { SetWindowTextA(hwnd_, caption.c_str()); }
    void SetText(std::size_t control, const std::string& text) override {
        SetWindowTextA(Control(control), text.c_str());
    }
    void Enable(std::size_t control, bool enabled) override {
        HWND child = Control(control);
        // Focus does not stay on a button that can no longer be used.
        if (!enabled && GetFocus() == child) MoveFocus(GetNextDlgTabItem(hwnd_, child, FALSE));
        EnableWindow(child, enabled);
    }
    void SetIcon(std::size_t control, platform::IconKind icon) override {
        if (!Control(control)) return;
        const auto kept = std::find_if(pictures_.begin(), pictures_.end(),
                                       [&](const Picture& picture) { return picture.control == control; });
        Picture& picture = kept != pictures_.end() ? *kept : pictures_.emplace_back(Picture{control, icon, {}});
        picture.icon = icon;
        ShowPicture(picture);
    }
    void Show() override {
        if (!hwnd_) return;
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        SetForegroundWindow(hwnd_);
    }
    void Close() override {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    bool IsOpen() const override { return hwnd_ != nullptr; }
    platform::WindowHandle Handle() const override { return reinterpret_cast<platform::WindowHandle>(hwnd_); }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* created = reinterpret_cast<CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
        }
        auto* dialog = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (!dialog) return DefWindowProcA(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_CREATE: AgentWindowOpened(); break;
        case WM_ACTIVATE:
            // Keyboard focus goes back where it was, or to the first tab stop.
            if (LOWORD(wParam) == WA_INACTIVE) {
                dialog->focus_ = GetFocus();
            } else {
                HWND focus = dialog->focus_;
                if (!focus || !IsChild(hwnd, focus) || !IsWindowEnabled(focus))
                    focus = GetNextDlgTabItem(hwnd, nullptr, FALSE);
                dialog->MoveFocus(focus);
            }
            return 0;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
                dialog->Clicked(LOWORD(wParam));
                return 0;
            }
            break;
        case WM_GETDPISCALEDSIZE:
            // The exact size at the new DPI, so that the rectangle that
            // WM_DPICHANGED suggests holds the laid-out client area.
            return Guarded(message, [&] {
                const RECT frame = dialog->FrameAt(static_cast<int>(wParam));
                *reinterpret_cast<SIZE*>(lParam) = {frame.right - frame.left, frame.bottom - frame.top};
            });
        case WM_DPICHANGED:
            Guarded(message, [&] { dialog->DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); });
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            dialog->hwnd_ = nullptr;
            dialog->controls_.clear();
            dialog->ReleaseResources();
            AgentWindowClosed();
            break;
        default: break;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

private:
    // A picture control and the icon it shows, loaded at the control's size.
    struct Picture {
        std::size_t control;
        platform::IconKind icon;
        ScopedIcon image;
    };

    void MoveFocus(HWND to) { SetFocus(to && IsWindowEnabled(to) ? to : hwnd_); }
    int IconId(platform::IconKind icon) const {
        return icon == platform::IconKind::About ? icons_.about : icons_.agent;
    }
    HWND Control(std::size_t control) const { return control < controls_.size() ? controls_[control] : nullptr; }

    // The window's rectangle for its client area at `dpi`, at (0, 0) and
    // larger by the frame: its left and top are negative.
    RECT FrameAt(int dpi) const {
        const platform::DialogPixels layout = platform::LayoutAt(geometry_, dpi);
        RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
        AdjustRectForDpi(frame, kStyle, exStyle_, dpi);
        return frame;
    }
    // Where the window stands centred on the screen at its DPI.
    RECT CentredPlace() const {
        const RECT frame = FrameAt(dpi_);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        const platform::LayoutPoint place =
            platform::CentredOnScreen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), width, height);
        return {place.x, place.y, place.x + width, place.y + height};
    }
    void MoveTo(const RECT& place) {
        SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The window moved to a monitor of another DPI (or that monitor's scale
    // changed): the suggested rectangle, then controls, fonts and icons anew.
    void DpiChanged(int dpi, const RECT& suggested) {
        dpi_ = dpi;
        MoveTo(suggested);
        // The old fonts go only after every control has its new one.
        std::vector<ScopedFont> oldFonts = std::move(fonts_);
        fonts_.clear();
        const platform::DialogPixels layout = platform::LayoutAt(geometry_, dpi_);
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            if (!controls_[i]) continue;
            const platform::PixelRect& r = layout.controls[i];
            SetWindowPos(controls_[i], nullptr, r.left, r.top, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageA(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(Font(geometry_.controls[i].font)), TRUE);
        }
        for (Picture& picture : pictures_) ShowPicture(picture);
        SetTitleIcons();
    }

    // The picture's icon at the control's size now; the one it showed before
    // goes once the control shows the new one.
    void ShowPicture(Picture& picture) {
        const platform::DialogPixels layout = platform::LayoutAt(geometry_, dpi_);
        const platform::PixelRect& r = layout.controls[picture.control];
        const int size = std::min(r.width, r.height);
        ScopedIcon image(static_cast<HICON>(
            LoadImageA(Instance(), MAKEINTRESOURCEA(IconId(picture.icon)), IMAGE_ICON, size, size, 0)));
        if (!image) return;
        // STM_SETICON does not take the icon over: it lives until the window goes.
        SendMessageA(Control(picture.control), STM_SETICON, reinterpret_cast<WPARAM>(image.Get()), 0);
        picture.image = std::move(image);
    }

    // The title bar's two icons at the sizes Windows asks for at the window's DPI.
    void SetTitleIcons() {
        const int id = IconId(geometry_.titleIcon);
        ScopedIcon big(TitleIcon(id, SM_CXICON, SM_CYICON, dpi_));
        ScopedIcon small(TitleIcon(id, SM_CXSMICON, SM_CYSMICON, dpi_));
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
        bigIcon_ = std::move(big);
        smallIcon_ = std::move(small);
    }

    // Not LR_SHARED: a shared icon is the first image loaded under its name,
    // whatever size is asked for, so the small one would be the large one shrunk.
    static HICON TitleIcon(int id, int widthMetric, int heightMetric, int dpi) {
        return static_cast<HICON>(LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_ICON,
                                             MetricForDpi(widthMetric, dpi), MetricForDpi(heightMetric, dpi), 0));
    }

    static void Register() {
        static const bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Procedure;
            wc.hInstance = Instance();
            wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.lpszClassName = kClassName;
            return RegisterClassExA(&wc) != 0;
        }();
        (void)registered;
    }

    void CreateControls() {
        controls_.assign(geometry_.controls.size(), nullptr);
        const platform::DialogPixels layout = platform::LayoutAt(geometry_, dpi_);
        for (std::size_t index : platform::CreationOrder(geometry_)) {
            const auto& control = geometry_.controls[index];
            const platform::PixelRect& r = layout.controls[index];
            const ControlClass cls = ClassOf(control.kind);
            // Texts are ANSI bytes: "K-J\xF6fol" shows its o with diaeresis.
            const std::string text(control.text);
            HWND child = CreateWindowExA(
                0, cls.className, text.c_str(), WS_CHILD | WS_VISIBLE | cls.style, r.left, r.top, r.width, r.height,
                hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + index)), Instance(), nullptr);
            SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.font)), FALSE);
            controls_[index] = child;
        }
    }

    HFONT Font(platform::FontKind kind) {
        const auto i = static_cast<std::size_t>(kind);
        if (fonts_.size() <= i) fonts_.resize(i + 1);
        if (!fonts_[i]) fonts_[i].Reset(MakeFont(platform::FontAt(kind, dpi_)));
        return fonts_[i].Get();
    }

    void Clicked(int id) {
        if (id < kFirstControlId) return;
        Guarded(WM_COMMAND, [&] { events_.Clicked(static_cast<std::size_t>(id - kFirstControlId)); });
    }

    void ReleaseResources() {
        fonts_.clear();
        pictures_.clear();
        bigIcon_.Reset();
        smallIcon_.Reset();
    }

    const platform::WindowGeometry& geometry_;
    platform::DialogEvents& events_;
    DialogIconIds icons_;
    DWORD exStyle_;
    int dpi_;  // of the window's monitor
    HWND hwnd_ = nullptr;
    platform::ErrorCode creationError_ = platform::error::kSuccess;
    HWND focus_ = nullptr;
    std::vector<HWND> controls_;
    // WM_SETFONT, STM_SETICON and WM_SETICON do not take these over: they
    // are released at WM_NCDESTROY, after the windows that use them are gone.
    std::vector<ScopedFont> fonts_;
    std::vector<Picture> pictures_;
    ScopedIcon bigIcon_;
    ScopedIcon smallIcon_;
};

}  // namespace

HFONT MakeFont(const platform::FontSpec& font) {
    const std::string face(font.face);
    return CreateFontA(font.height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, static_cast<DWORD>(font.charset),
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       face.c_str());
}

platform::ErrorCode Win32Dialogs::Create(const platform::WindowGeometry& geometry, platform::DialogEvents& events,
                                         std::unique_ptr<platform::Dialog>& dialog) {
    auto made = std::make_unique<Win32Dialog>(geometry, events, icons_);
    if (const platform::ErrorCode failed = made->CreationError()) return failed;
    dialog = std::move(made);
    return platform::error::kSuccess;
}

namespace {

// The agent's windows are not dialog boxes, and the dialog manager sends the
// arrow keys, Enter and Esc on as messages that only a dialog box answers, so
// they would do nothing. Here an arrow moves the focus as Tab does, Enter
// clicks the focused button, and Esc closes the window as its close button
// does, as in the dialog boxes users know.
bool KeyHandled(HWND top, WPARAM key) {
    if (key == VK_ESCAPE) {
        SendMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    HWND focus = GetFocus();
    if (!focus || !IsChild(top, focus)) return false;
    const LRESULT code = SendMessageA(focus, WM_GETDLGCODE, key, 0);
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS) return false;
        if (HWND next = GetNextDlgTabItem(top, focus, key == VK_LEFT || key == VK_UP)) SetFocus(next);
        return true;
    case VK_RETURN:
        if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) || !IsWindowEnabled(focus)) return false;
        SendMessageA(top, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
        return true;
    default: return false;
    }
}

}  // namespace

bool IsAgentDialogMessage(void* msg) {
    auto* message = static_cast<MSG*>(msg);
    HWND top = GetAncestor(message->hwnd, GA_ROOT);
    char className[32];
    if (!top || !GetClassNameA(top, className, sizeof className) || lstrcmpA(className, kClassName) != 0) return false;
    if (message->message == WM_KEYDOWN && KeyHandled(top, message->wParam)) return true;
    return IsDialogMessageA(top, message) != FALSE;
}
