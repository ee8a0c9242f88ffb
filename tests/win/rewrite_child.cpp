// Started by the kill test: rewrites line 16 of "wexdur.ini" in a folder with
// the agent's own ReplaceIniLine over the real file layer, alternately
// "StartUp = 1" and "StartUp = 0", beginning with "StartUp = FIRST".
//   rewrite_child.exe FOLDER COUNT FIRST [EVENT]
// COUNT rewrites, 0 for rewrites until the process is killed. EVENT names an
// event that is set just before the first rewrite starts, so the parent knows
// when the rewrites are under way. Exit code 0 after COUNT rewrites, 1 on a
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
        HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[4]);
        if (!started) return 2;
        SetEvent(started);
        CloseHandle(started);
    }
    Win32FileSystem fs;
    try {
        for (long i = 0; count == 0 || i < count; ++i)
            ReplaceIniLine(fs, folder, kStartUpLine, i % 2 == 0 ? first : second);
    } catch (const platform::Failure& failure) {
        std::fprintf(stderr, "rewrite_child: error %lu: %s\n", static_cast<unsigned long>(failure.Number()),
                     failure.what());
        return 1;
    }
    return 0;
}
