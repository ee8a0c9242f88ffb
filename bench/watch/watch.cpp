// watch.exe: the benchmark's eye inside the Wine desktop. It reads one command a
// line from its standard input and answers with one line:
//
//   shown         waits until the taskbar is visible, "shown"
//   hidden        waits until the taskbar is hidden again, "hidden"
//   close <name>  posts WM_CLOSE to the top-level windows of the processes whose
//                 executable has that file name, "closed <count>"
//   quit          ends the program
//
// Wine shows the taskbar of a virtual desktop only while it has something to
// show; with no visible window in the prefix that is the first tray icon, and
// the taskbar appears inside the program's Shell_NotifyIcon call. Polling a
// window's visibility costs the watched program nothing.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kPollMilliseconds = 1;
constexpr DWORD kTimeoutMilliseconds = 60000;

bool TaskbarVisible() {
    HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    return taskbar && IsWindowVisible(taskbar);
}

bool WaitTaskbar(bool visible) {
    const DWORD start = GetTickCount();
    while (TaskbarVisible() != visible) {
        if (GetTickCount() - start > kTimeoutMilliseconds) return false;
        Sleep(kPollMilliseconds);
    }
    return true;
}

struct CloseRequest {
    DWORD pid;
    int count;
};

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM param) {
    auto* request = reinterpret_cast<CloseRequest*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == request->pid) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        ++request->count;
    }
    return TRUE;
}

// Wine's process ids are its own, not Linux's: the program is named by its file.
int CloseProgram(const char* exeName) {
    int count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, exeName) != 0) continue;
        CloseRequest request{entry.th32ProcessID, 0};
        EnumWindows(CloseWindowOf, reinterpret_cast<LPARAM>(&request));
        count += request.count;
    }
    CloseHandle(snapshot);
    return count;
}

void Answer(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\r\n")] = '\0';
        if (std::strcmp(line, "shown") == 0) {
            Answer(WaitTaskbar(true) ? "shown" : "timeout");
        } else if (std::strcmp(line, "hidden") == 0) {
            Answer(WaitTaskbar(false) ? "hidden" : "timeout");
        } else if (std::strncmp(line, "close ", 6) == 0) {
            char answer[32];
            std::snprintf(answer, sizeof answer, "closed %d", CloseProgram(line + 6));
            Answer(answer);
        } else if (std::strcmp(line, "quit") == 0) {
            return 0;
        } else {
            Answer("unknown");
        }
    }
    return 0;
}
