// probe.exe: reads and drives other processes' windows for the end-to-end tests.
// Every result is one line of tab-separated fields, "kind" first, then key=value
// pairs; tabs, line ends and backslashes in texts are escaped so a line stays a line.
//
//   probe windows [pid]          top-level windows (all, or of one process)
//   probe children <hwnd>        child windows of a window
//   probe msgbox [pid]           visible message boxes (#32770): title and texts
//   probe click <hwnd> <text>    BM_CLICK on the child button with that text
//   probe broadcast <message>    SendMessage(HWND_BROADCAST, RegisterWindowMessage(message))
//   probe quit <hwnd>            WM_QUIT posted to the thread of that window
//   probe post <hwnd> <message> <lparam>
//                                PostMessage of that message, wParam 0, to the window
//   probe tray-rect <hwnd> <id>  where the shell says that tray icon stands
//                                (Shell_NotifyIconGetRect), or "unknown"
//   probe version <file>         the version resource of a program
//   probe lock <file>            opens the file with share mode 0 and holds it until killed
//   probe hold                   does nothing until killed (keeps a Wine desktop alive)
//   probe start-line <folder> <seconds> <line>
//                                starts exactly <line> as Windows starts a Run value
//                                (CreateProcessA without a program name) in <folder>;
//                                "ended" with its exit code when it ends within <seconds>,
//                                else "running", and the probe ends it
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Hex(unsigned long value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08lx", value);
    return buffer;
}

std::string HandleText(HWND window) { return Hex(reinterpret_cast<unsigned long>(window)); }

HWND HandleFrom(const char* text) { return reinterpret_cast<HWND>(std::strtoul(text, nullptr, 0)); }

std::string WindowText(HWND window) {
    // WM_GETTEXT with a timeout: GetWindowText of another process's window may
    // not return a control's text, and a hung window must not hang the probe.
    char buffer[1024] = "";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                             2000, &copied))
        GetWindowTextA(window, buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

// The same through the Unicode message, as UTF-8: letters that the ANSI code
// page lacks come through.
std::string WindowTextUtf8(HWND window) {
    wchar_t buffer[1024] = L"";
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                             &copied))
        GetWindowTextW(window, buffer, 1024);
    buffer[1023] = L'\0';
    char utf8[4096] = "";
    WideCharToMultiByte(CP_UTF8, 0, buffer, -1, utf8, sizeof utf8, nullptr, nullptr);
    utf8[sizeof utf8 - 1] = '\0';
    return utf8;
}

std::string ClassName(HWND window) {
    char buffer[256] = "";
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
}

std::string RectText(const RECT& r) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld,%ld,%ld,%ld", r.left, r.top, r.right, r.bottom);
    return buffer;
}

void PrintWindow(const char* kind, HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    RECT client{}, screen{};
    GetClientRect(window, &client);
    GetWindowRect(window, &screen);
    std::printf(
        "%s\thwnd=%s\tpid=%lu\tclass=%s\ttitle=%s\tvisible=%d\tenabled=%d\tclient=%ldx%ld"
        "\trect=%s\tstyle=%s\texstyle=%s\towner=%s\tforeground=%d\n",
        kind, HandleText(window).c_str(), pid, Escaped(ClassName(window)).c_str(), Escaped(WindowText(window)).c_str(),
        IsWindowVisible(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0, client.right - client.left,
        client.bottom - client.top, RectText(screen).c_str(), Hex(GetWindowLongA(window, GWL_STYLE)).c_str(),
        Hex(GetWindowLongA(window, GWL_EXSTYLE)).c_str(), HandleText(GetWindow(window, GW_OWNER)).c_str(),
        window == GetForegroundWindow() ? 1 : 0);
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> windows;
    EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool OfProcess(HWND window, DWORD pid) {
    if (pid == 0) return true;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner == pid;
}

DWORD PidArgument(int argc, char** argv, int index) { return argc > index ? std::strtoul(argv[index], nullptr, 0) : 0; }

int ListWindows(DWORD pid) {
    for (HWND window : TopLevelWindows())
        if (OfProcess(window, pid)) PrintWindow("window", window);
    return 0;
}

int ListChildren(HWND parent) {
    if (!IsWindow(parent)) {
        std::printf("error\tno such window\n");
        return 1;
    }
    for (HWND child : ChildWindows(parent)) PrintWindow("child", child);
    return 0;
}

int ListMessageBoxes(DWORD pid) {
    for (HWND window : TopLevelWindows()) {
        if (!OfProcess(window, pid) || !IsWindowVisible(window) || ClassName(window) != "#32770") continue;
        std::string text, utf8;
        for (HWND child : ChildWindows(window)) {
            if (ClassName(child) != "Static") continue;
            std::string part = WindowText(child);
            if (part.empty()) continue;
            if (!text.empty()) text += '\n';
            text += part;
            if (!utf8.empty()) utf8 += '\n';
            utf8 += WindowTextUtf8(child);
        }
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        std::printf("msgbox\thwnd=%s\tpid=%lu\ttitle=%s\ttext=%s\tutf8=%s\n", HandleText(window).c_str(), owner,
                    Escaped(WindowText(window)).c_str(), Escaped(text).c_str(), Escaped(utf8).c_str());
    }
    return 0;
}

int ClickButton(HWND parent, const std::string& text) {
    for (HWND child : ChildWindows(parent)) {
        if (ClassName(child) != "Button" || WindowText(child) != text) continue;
        // Posted, not sent: the click may end the dialog's modal loop.
        PostMessageA(child, BM_CLICK, 0, 0);
        std::printf("clicked\thwnd=%s\n", HandleText(child).c_str());
        return 0;
    }
    std::printf("error\tno button %s\n", Escaped(text).c_str());
    return 1;
}

int Broadcast(const char* name) {
    UINT message = RegisterWindowMessageA(name);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    std::printf("broadcast\tmessage=%s\tid=%u\n", Escaped(name).c_str(), message);
    return 0;
}

int PrintVersion(const char* file) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &ignored);
    if (size == 0) {
        std::printf("error\tno version resource\n");
        return 1;
    }
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(file, 0, size, data.data())) {
        std::printf("error\tGetFileVersionInfo failed\n");
        return 1;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        std::printf("fixed\tfile=%u.%u.%u.%u\tproduct=%u.%u.%u.%u\n", unsigned(HIWORD(fixed->dwFileVersionMS)),
                    unsigned(LOWORD(fixed->dwFileVersionMS)), unsigned(HIWORD(fixed->dwFileVersionLS)),
                    unsigned(LOWORD(fixed->dwFileVersionLS)), unsigned(HIWORD(fixed->dwProductVersionMS)),
                    unsigned(LOWORD(fixed->dwProductVersionMS)), unsigned(HIWORD(fixed->dwProductVersionLS)),
                    unsigned(LOWORD(fixed->dwProductVersionLS)));
    }
    struct Translation {
        WORD language, codePage;
    }* translations = nullptr;
    if (VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length)) {
        for (UINT i = 0; i < length / sizeof(Translation); ++i)
            std::printf("translation\tblock=%04X%04X\n", translations[i].language, translations[i].codePage);
    }
    static const char* const kNames[] = {"CompanyName",    "FileDescription",  "FileVersion", "InternalName",
                                         "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion"};
    for (const char* name : kNames) {
        std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
        char* value = nullptr;
        if (VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value)
            std::printf("string\tblock=040904B0\tname=%s\tvalue=%s\n", name, Escaped(value).c_str());
    }
    return 0;
}

int PostQuit(HWND window) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (!thread || !PostThreadMessageA(thread, WM_QUIT, 0, 0)) {
        std::printf("error\tcannot post WM_QUIT: %lu\n", GetLastError());
        return 1;
    }
    std::printf("quit\tthread=%lu\n", thread);
    return 0;
}

int Post(HWND window, const char* message, const char* lParam) {
    const UINT number = std::strtoul(message, nullptr, 0);
    if (!PostMessageA(window, number, 0, static_cast<LPARAM>(std::strtol(lParam, nullptr, 0)))) {
        std::printf("error\tcannot post message %u: %lu\n", number, GetLastError());
        return 1;
    }
    std::printf("posted\tmessage=%u\n", number);
    return 0;
}

int TrayRect(HWND window, const char* id) {
    using GetRect = HRESULT(WINAPI*)(const NOTIFYICONIDENTIFIER*, RECT*);
    HMODULE shell32 = LoadLibraryA("shell32.dll");
    const auto getRect =
        shell32 ? reinterpret_cast<GetRect>(reinterpret_cast<void*>(GetProcAddress(shell32, "Shell_NotifyIconGetRect")))
                : nullptr;
    NOTIFYICONIDENTIFIER icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = window;
    icon.uID = std::strtoul(id, nullptr, 0);
    RECT rect{};
    const HRESULT result = getRect ? getRect(&icon, &rect) : E_NOTIMPL;
    if (FAILED(result)) {
        std::printf("unknown\tresult=0x%08lX\n", static_cast<unsigned long>(result));
        return 0;
    }
    std::printf("rect\trect=%ld,%ld,%ld,%ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
}

int HoldLocked(const char* file) {
    HANDLE handle =
        CreateFileA(file, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        std::printf("error\tcannot open %s: %lu\n", Escaped(file).c_str(), GetLastError());
        return 1;
    }
    std::printf("locked\tfile=%s\n", Escaped(file).c_str());
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

int Hold() {
    // Wine closes a virtual desktop once no process of the prefix has a window left,
    // so the holder keeps a hidden one of its own.
    CreateWindowExA(0, "STATIC", "e2e holder", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::printf("holding\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

int StartLine(const char* folder, const char* seconds, const char* line) {
    std::string commandLine = line;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &startup, &started)) {
        std::printf("error\tcannot start %s: %lu\n", Escaped(line).c_str(), GetLastError());
        return 1;
    }
    CloseHandle(started.hThread);
    const DWORD waited = WaitForSingleObject(started.hProcess, std::strtoul(seconds, nullptr, 10) * 1000);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    if (waited == WAIT_OBJECT_0) {
        std::printf("ended\tcode=%lu\n", code);
    } else {
        std::printf("running\tpid=%lu\n", started.dwProcessId);
        TerminateProcess(started.hProcess, 1);
    }
    CloseHandle(started.hProcess);
    return 0;
}

// The prefix's ANSI code page, which Wine takes from the Unix locale.
int PrintCodePage() {
    std::printf("codepage\tacp=%u\n", GetACP());
    return 0;
}

int Usage() {
    std::printf(
        "error\tusage: probe windows|children|msgbox|click|broadcast|quit|post|tray-rect|version|lock|hold|"
        "start-line|codepage ...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "windows") return ListWindows(PidArgument(argc, argv, 2));
    if (command == "children" && argc > 2) return ListChildren(HandleFrom(argv[2]));
    if (command == "msgbox") return ListMessageBoxes(PidArgument(argc, argv, 2));
    if (command == "click" && argc > 3) return ClickButton(HandleFrom(argv[2]), argv[3]);
    if (command == "broadcast" && argc > 2) return Broadcast(argv[2]);
    if (command == "quit" && argc > 2) return PostQuit(HandleFrom(argv[2]));
    if (command == "post" && argc > 4) return Post(HandleFrom(argv[2]), argv[3], argv[4]);
    if (command == "tray-rect" && argc > 3) return TrayRect(HandleFrom(argv[2]), argv[3]);
    if (command == "version" && argc > 2) return PrintVersion(argv[2]);
    if (command == "lock" && argc > 2) return HoldLocked(argv[2]);
    if (command == "hold") return Hold();
    if (command == "start-line" && argc > 4) return StartLine(argv[2], argv[3], argv[4]);
    if (command == "codepage") return PrintCodePage();
    return Usage();
}
