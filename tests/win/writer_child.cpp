// Started by the concurrent-writer test: another program that writes
// "wexdur.ini" as a careful main program does. COUNT times it takes the file
// with no sharing (trying again at once while anyone holds it), counts the
// number of its "LastChange = N" line up by one, writes the whole file back
// and lets go. It writes the moment "wexdur.bak" appears, when the agent is
// rewriting the file (or after a few milliseconds without it).
//   writer_child.exe FOLDER COUNT event:NAME
// Sets the named event before the first write. Exit code 0 after COUNT
// writes, 1 on a failure (its message on stderr), 2 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kKey = "\r\nLastChange = ";
constexpr DWORD kGiveUpMs = 60000;

// Counts the line up in the file, or gives the Windows error.
DWORD CountUp(const std::string& path) {
    const DWORD begin = GetTickCount();
    HANDLE file = INVALID_HANDLE_VALUE;
    for (;;) {
        file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file != INVALID_HANDLE_VALUE) break;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || GetTickCount() - begin > kGiveUpMs)
            return error;
        Sleep(0);
    }
    std::string text(GetFileSize(file, nullptr), '\0');
    DWORD done = 0;
    DWORD result = ERROR_SUCCESS;
    const std::size_t at = ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr)
                               ? text.find(kKey)
                               : std::string::npos;
    if (at == std::string::npos) {
        result = ERROR_INVALID_DATA;
    } else {
        const std::size_t number = at + std::char_traits<char>::length(kKey);
        const std::size_t end = text.find("\r\n", number);
        const long value = std::strtol(text.substr(number, end - number).c_str(), nullptr, 10);
        text.replace(number, end - number, std::to_string(value + 1));
        if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) != 0 ||
            !WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr) || !SetEndOfFile(file))
            result = GetLastError();
    }
    CloseHandle(file);
    return result;
}

}  // namespace

// Waits up to a few milliseconds for the file at `path` to appear.
void AwaitFile(const std::string& path) {
    const DWORD begin = GetTickCount();
    while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - begin < 5) {
    }
}

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string path = std::string(argv[1]) + "\\wexdur.ini";
    const std::string temp = std::string(argv[1]) + "\\wexdur.bak";
    const long count = std::strtol(argv[2], nullptr, 10);
    const std::string signal = argv[3];
    if (!signal.starts_with("event:")) return 2;
    HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, signal.c_str() + 6);
    if (!started) return 2;
    SetEvent(started);
    CloseHandle(started);
    for (long i = 0; i < count; ++i) {
        AwaitFile(temp);
        if (const DWORD error = CountUp(path)) {
            std::fprintf(stderr, "writer_child: write %ld failed with error %lu\n", i, error);
            return 1;
        }
    }
    return 0;
}
