// DURAgent.exe: builds the agent from its Windows parts, loads the main
// window and runs the message loop until the last agent window is gone.
#include <windows.h>

#include "platform/FailureMessage.h"
#include "platform/Ui.h"
#include "program/AgentResources.h"
#include "platform/win32/DialogResources.h"
#include "platform/win32/DllSearch.h"
#include "platform/win32/Guard.h"
#include "platform/win32/Win32CodePage.h"
#include "platform/win32/Win32Dialogs.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32MessageBoxes.h"
#include "platform/win32/Win32PopupMenu.h"
#include "platform/win32/Win32Process.h"
#include "platform/win32/Win32Registry.h"
#include "platform/win32/Win32Tray.h"
#include "shell/Agent.h"

namespace {

int RunMessageLoop() {
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        ShowKeptFailures();
        if (IsAgentDialogMessage(&message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

int RunAgent(HINSTANCE instance, Win32MessageBoxes& boxes, platform::ErrorCode dllSearch) {
    // A Windows without the call has no safe way to keep the program folder
    // out of the search, and runs the agent as before; one that refuses the
    // call would load a planted DLL: the agent does not run there.
    if (dllSearch != platform::error::kSuccess && dllSearch != platform::error::kProcNotFound) {
        ShowFailure(boxes, platform::Failure(dllSearch, "the search for DLLs cannot be kept to the system folder."));
        return static_cast<int>(dllSearch);
    }
    Win32FileSystem fs;
    Win32Registry registryApi;
    Win32Process process;
    Win32CodePage codePage;
    Win32Tray trayPlatform;
    Win32PopupMenus popups;
    Win32Dialogs dialogs(DialogIconIds{IDI_AGENT, IDI_OPROG});

    Win32MainWindow window;
    if (const platform::ErrorCode code = window.Create(instance, IDI_AGENT)) {
        ShowFailure(boxes, platform::Failure(code, "the main window cannot be created."));
        return static_cast<int>(code);
    }

    Agent agent(AgentPorts{fs, registryApi, boxes, process, trayPlatform, popups, window, dialogs, codePage});
    // While the agent lives, a failure's box waits like the agent's own.
    const FailureBoxes agentBoxes(agent.boxes());
    const Základní::StartResult start = agent.Start();
    if (!start.running) return start.exitCode;
    const int exitCode = RunMessageLoop();
    // The loop may also end on a WM_QUIT from elsewhere, with the icon up.
    agent.Stop();
    return exitCode;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before anything can load a DLL: none may come from the program folder.
    const platform::ErrorCode dllSearch = RestrictDllSearchToSystemFolder();
    Win32MessageBoxes boxes;
    const FailureBoxes programBoxes(boxes);
    int exitCode = 1;
    Guarded(kOutsideAnyMessage, [&] { exitCode = RunAgent(instance, boxes, dllSearch); });
    ShowKeptFailures();
    return exitCode;
}
