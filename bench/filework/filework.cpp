// filework.exe FOLDER: how the agent's file work scales, through the real
// Windows file layer. For settings and language files of 1 KB to 100 MB it
// times ReplaceIniLine (line 16 of a settings file: every line read and
// written, flushed, moved over) and the main window's language lookup (every
// line of one long section tested against the keys), against a plain copy of
// the same file (CopyFileA) and a copy flushed to the disk as the rewrite is.
// Prints one table; asserts nothing.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/Win32FileSystem.h"
#include "settings/IniWrite.h"
#include "settings/LanguagePack.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kMinSeconds = 0.5;  // each figure is the median of runs filling at least this
constexpr int kMinRuns = 3;

double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// CPU time (user+kernel) of this thread, in seconds, from the Linux
// scheduler through Wine's Z: drive: GetProcessTimes under Wine counts in
// steps of 10 ms or more, too coarse for one call. The program has one thread.
double CpuNow() {
    HANDLE file = CreateFileA("Z:\\proc\\thread-self\\schedstat", GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    char text[128] = "";
    DWORD got = 0;
    if (file != INVALID_HANDLE_VALUE) {
        ReadFile(file, text, sizeof text - 1, &got, nullptr);
        CloseHandle(file);
    }
    text[got] = '\0';
    return static_cast<double>(std::strtoull(text, nullptr, 10)) / 1e9;
}

struct Cost {
    double wall;  // seconds of one call, median
    double cpu;   // CPU seconds of one call, median: other programs on the machine do not count
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <class Work>
Cost Time(Work work) {
    std::vector<double> wall, cpu;
    const double start = Now();
    while (static_cast<int>(wall.size()) < kMinRuns || Now() - start < kMinSeconds) {
        const double before = Now();
        const double cpuBefore = CpuNow();
        work();
        cpu.push_back(CpuNow() - cpuBefore);
        wall.push_back(Now() - before);
    }
    return {Median(wall), Median(cpu)};
}

void WriteWhole(const std::string& path, const std::string& content) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file == INVALID_HANDLE_VALUE || !WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr)) {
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
    const std::vector<std::string> settingsHead = {
        "[WEXdur]", "Printhead = 1", "Sizehead = 1", "Paper = 2", "Tabs = 1", "Extrahead = 1", "Path = C:\\",
        "SortName = 0", "IconUse = 0", "LastChange = 0", "GraphicMenu = 1", "LanguagePack = Main",
        "MP3Player = -[0]-", "", "[DURAgent]", "StartUp = 0"};
    // One section whose body is the whole file: every line is tested.
    const std::vector<std::string> languageHead = {"[Agent.Program]", "Menu11.Caption = Run it"};

    std::printf("File work under Wine through Win32FileSystem, page cache warm; medians of >= %d runs and >= %.1f s.\n"
                "MB/s by the wall clock and by CPU time (user+kernel of the process); x copy: time against the copy's.\n",
                kMinRuns, kMinSeconds);
    std::printf("%-7s | %-15s | %-15s | %-23s | %-23s\n", "", "copy (CopyFileA)", "copy + flush", "ReplaceIniLine",
                "language lookup");
    std::printf("%-7s | %7s %7s | %7s %7s | %7s %7s %7s | %7s %7s %7s\n", "size", "wall", "CPU", "wall", "CPU", "wall",
                "CPU", "x copy", "wall", "CPU", "x copy");
    for (const std::size_t size : {std::size_t{1} << 10, std::size_t{1} << 20, std::size_t{10} << 20,
                                   std::size_t{100} << 20}) {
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
        const Cost replaceCost = Time([&] {
            on = !on;
            ReplaceIniLine(fs, folder, 16, on ? "StartUp = 1" : "StartUp = 0");
        });
        MainWindowTexts texts;
        const Cost lookupCost = Time([&] { LookupTexts<MainWindowTexts>(fs, language, kMainWindowKeys, texts); });

        const double mib = static_cast<double>(size) / kMiB;
        auto rate = [&](double seconds) { return seconds > 0 ? mib / seconds : 0.0; };
        char name[16];
        if (size >= (std::size_t{1} << 20))
            std::snprintf(name, sizeof name, "%.0f MB", mib);
        else
            std::snprintf(name, sizeof name, "%.0f KB", static_cast<double>(size) / 1024.0);
        std::printf("%-7s | %7.1f %7.1f | %7.1f %7.1f | %7.1f %7.1f %7.2f | %7.1f %7.1f %7.2f\n", name,
                    rate(copyCost.wall), rate(copyCost.cpu), rate(flushedCost.wall), rate(flushedCost.cpu),
                    rate(replaceCost.wall), rate(replaceCost.cpu), replaceCost.wall / copyCost.wall,
                    rate(lookupCost.wall), rate(lookupCost.cpu), lookupCost.wall / copyCost.wall);
        std::fflush(stdout);
        DeleteFileA(copy.c_str());
        DeleteFileA(settings.c_str());
        DeleteFileA(language.c_str());
        RemoveDirectoryA(folder.c_str());
    }
    return 0;
}
