// The smallest useful tray program: a hidden window, one notification-area icon,
// and a right-click popup with a single "Exit" item so that tests can end it.
#include <windows.h>
#include <shellapi.h>

namespace {

// The shell sends this message for the icon, with the mouse message in lParam; the icon data below
// uses only the first version's fields, so lParam is the plain mouse message.
constexpr UINT kCallbackMessage = WM_APP + 1;
constexpr UINT kExitCommand = 1;

// Filled in once in WinMain before NIM_ADD and used again at WM_DESTROY, where NIM_DELETE finds
// the icon by the same window and uID 0.
NOTIFYICONDATAA g_icon{};

void ShowTrayMenu(HWND window) {
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kExitCommand, "Exit");
    POINT at{};
    GetCursorPos(&at);
    // Without the foreground the popup would not close on a click elsewhere.
    SetForegroundWindow(window);
    // Without TPM_RETURNCMD a chosen item arrives as a WM_COMMAND to the window, with kExitCommand
    // in its low word.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, window, nullptr);
    // The posted WM_NULL gives the window a message to handle after the menu returns, so the next
    // right-click opens the menu again.
    PostMessageA(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kCallbackMessage:
        if (lParam == WM_RBUTTONUP) ShowTrayMenu(window);
        return 0;
    case WM_COMMAND:
        // DestroyWindow sends WM_DESTROY, which removes the icon and ends the message loop.
        if (LOWORD(wParam) == kExitCommand) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        Shell_NotifyIconA(NIM_DELETE, &g_icon);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "DURFloor";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "DURFloor", "DURFloor", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;

    g_icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
    g_icon.hWnd = window;
    g_icon.uID = 0;
    g_icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    g_icon.uCallbackMessage = kCallbackMessage;
    g_icon.hIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    lstrcpynA(g_icon.szTip, "DURFloor", sizeof g_icon.szTip);
    Shell_NotifyIconA(NIM_ADD, &g_icon);

    MSG message;
    // GetMessageA gives 0 on WM_QUIT and -1 on failure; testing > 0 ends the loop on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
