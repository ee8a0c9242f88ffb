// Started by the kill test: rewrites line 16 of "wexdur.ini" in a folder with
// the agent's own ReplaceIniLine over the real file layer, alternately
// "StartUp = 1" and "StartUp = 0", beginning with "StartUp = FIRST".
//   rewrite_child.exe FOLDER COUNT FIRST [event:NAME | file:PATH]
// COUNT rewrites, 0 for rewrites until the process is killed. Just before the
// first rewrite starts, the named event is set or the file is created, so the
// parent (a Windows program or a script) knows when the rewrites are under way. Exit code 0 after COUNT rewrites, 1 on a
// failure (its message on stderr), 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Failure.h"
#include "platform/win32/Win32FileSystem.h"
#include "settings/IniWrite.h"
#include "settings/SettingsFile.h"

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string folder = argv[1];
    const long count = std::strtol(argv[2], nullptr, 10);
    const std::string first = std::string("StartUp = ") + argv[3];
    const std::string second = first == "StartUp = 1" ? "StartUp = 0" : "StartUp = 1";
    if (argc > 4) {
        const std::string signal = argv[4];
        HANDLE started = nullptr;
        if (signal.starts_with("event:")) started = OpenEventA(EVENT_MODIFY_STATE, FALSE, signal.c_str() + 6);
        if (signal.starts_with("file:"))
            started = CreateFileA(signal.c_str() + 5, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (!started || started == INVALID_HANDLE_VALUE) return 2;
        if (signal.starts_with("event:")) SetEvent(started);
        CloseHandle(started);
    }
    Win32FileSystem fs;
    SettingsFile settings(fs, folder);
    try {
        for (long i = 0; count == 0 || i < count; ++i) settings.ReplaceLine(kStartUpLine, i % 2 == 0 ? first : second);
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "rewrite_child: error %lu: %s\n", static_cast<unsigned long>(failure.Number()),
                     failure.what());
        return 1;
    }
    return 0;
}
