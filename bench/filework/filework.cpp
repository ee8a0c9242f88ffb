// filework.exe FOLDER: how the agent's file work scales, through the real
// Windows file layer. For settings and language files of 1 KB to 100 MB it
// times ReplaceIniLine (line 16 of a settings file: every line read and
// written, flushed, moved over) and the main window's language scan (every
// line of one long section tested against the keys), against a plain copy of
// the same file (CopyFileA), and a copy flushed to the disk as the rewrite is.
// Prints one table; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/Win32FileSystem.h"
#include "settings/SettingsFile.h"
#include "settings/LanguagePack.h"
#include "shell/MainWindowTexts.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kMinSeconds = 1.0;  // each figure comes from runs filling at least this
constexpr int kMinRuns = 3;

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// User+kernel CPU time of this thread in seconds. Wine counts it in clock
// ticks (10 ms), so it is read around a batch of calls, not around one.
double CpuNow() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

struct Cost {
    double wall;  // seconds of the fastest call: the one least disturbed by other programs
    double cpu;   // CPU seconds of one call, averaged over the batch: other programs do not count
};

template <class Work>
Cost Time(Work work) {
    double best = 0;
    const double start = Now();
    const double cpuStart = CpuNow();
    int runs = 0;
    for (; runs < kMinRuns || Now() - start < kMinSeconds; ++runs) {
        const double before = Now();
        work();
        const double seconds = Now() - before;
        if (runs == 0 || seconds < best) best = seconds;
    }
    return {best, (CpuNow() - cpuStart) / runs};
}

void WriteWhole(const std::string& path, const std::string& content) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE ||
        !WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    CloseHandle(file);
}

// `head` lines, then filler lines up to `size` bytes, each ending with CR LF.
std::string TextOfSize(const std::vector<std::string>& head, std::size_t size) {
    std::string text;
    for (const auto& line : head) text += line + "\r\n";
    for (unsigned n = 0; text.size() < size; ++n) {
        char line[80];
        std::snprintf(line, sizeof line, "Filler%08u.Text = a line of ordinary length in a text file\r\n", n);
        text += line;
    }
    text.resize(size);
    return text;
}

// A copy that ends on the disk, as the rewrite's does (FlushFileBuffers).
void CopyFlushed(const std::string& from, const std::string& to) {
    CopyFileA(from.c_str(), to.c_str(), FALSE);
    HANDLE file = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    FlushFileBuffers(file);
    CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: filework.exe FOLDER\n");
        return 2;
    }
    const std::string root = argv[1];
    CreateDirectoryA(root.c_str(), nullptr);
    Win32FileSystem fs;
    const std::vector<std::string> settingsHead = {"[WEXdur]",          "Printhead = 1",
                                                   "Sizehead = 1",      "Paper = 2",
                                                   "Tabs = 1",          "Extrahead = 1",
                                                   "Path = C:\\",       "SortName = 0",
                                                   "IconUse = 0",       "LastChange = 0",
                                                   "GraphicMenu = 1",   "LanguagePack = Main",
                                                   "MP3Player = -[0]-", "",
                                                   "[DURAgent]",        "StartUp = 0"};
    // One section whose body is the whole file: every line is tested.
    const std::vector<std::string> languageHead = {"[Agent.Program]", "Menu11.Caption = Run it"};

    std::printf(
        "File work under Wine through Win32FileSystem, page cache warm, >= %d runs and >= %.1f s each.\n"
        "MB/s by CPU time (user+kernel of the thread, mean of the runs; flush waits not included) and by\n"
        "the wall clock (fastest run); x copy: CPU time against the plain copy's (CopyFileA).\n",
        kMinRuns, kMinSeconds);
    std::printf("%-7s | %-17s | %-17s | %-25s | %-25s\n", "", "copy", "copy + flush", "ReplaceIniLine",
                "language scan");
    std::printf("%-7s | %8s %8s | %8s %8s | %8s %8s %7s | %8s %8s %7s\n", "size", "CPU", "wall", "CPU", "wall", "CPU",
                "wall", "x copy", "CPU", "wall", "x copy");
    for (const std::size_t size :
         {std::size_t{1} << 10, std::size_t{1} << 20, std::size_t{10} << 20, std::size_t{100} << 20}) {
        const std::string folder = root + "\\" + std::to_string(size);
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string settings = folder + "\\wexdur.ini";
        const std::string language = folder + "\\language.lng";
        const std::string copy = folder + "\\copy.ini";
        WriteWhole(settings, TextOfSize(settingsHead, size));
        WriteWhole(language, TextOfSize(languageHead, size));

        const Cost copyCost = Time([&] { CopyFileA(settings.c_str(), copy.c_str(), FALSE); });
        const Cost flushedCost = Time([&] { CopyFlushed(settings, copy); });
        bool on = false;
        SettingsFile settingsFile(fs, folder);
        const Cost replaceCost = Time([&] {
            on = !on;
            settingsFile.ReplaceLine(kStartUpLine, on ? "StartUp = 1" : "StartUp = 0");
        });
        std::size_t found = 0;
        const Cost lookupCost =
            Time([&] { ScanMainWindowTexts(fs, language, [&](std::size_t, const std::string&) { ++found; }); });

        const double mib = static_cast<double>(size) / kMiB;
        auto rate = [&](double seconds) { return seconds > 0 ? mib / seconds : 0.0; };
        auto ratio = [&](double seconds) { return copyCost.cpu > 0 ? seconds / copyCost.cpu : 0.0; };
        char name[16];
        if (size >= (std::size_t{1} << 20))
            std::snprintf(name, sizeof name, "%.0f MB", mib);
        else
            std::snprintf(name, sizeof name, "%.0f KB", static_cast<double>(size) / 1024.0);
        std::printf("%-7s | %8.1f %8.1f | %8.1f %8.1f | %8.1f %8.1f %7.2f | %8.1f %8.1f %7.2f\n", name,
                    rate(copyCost.cpu), rate(copyCost.wall), rate(flushedCost.cpu), rate(flushedCost.wall),
                    rate(replaceCost.cpu), rate(replaceCost.wall), ratio(replaceCost.cpu), rate(lookupCost.cpu),
                    rate(lookupCost.wall), ratio(lookupCost.cpu));
        std::fflush(stdout);
        DeleteFileA(copy.c_str());
        DeleteFileA(settings.c_str());
        DeleteFileA(language.c_str());
        RemoveDirectoryA(folder.c_str());
    }
    return 0;
}
