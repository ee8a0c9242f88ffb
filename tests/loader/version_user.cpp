// A program that imports VERSION.dll, as the agent once did: it shows that a
// VERSION.dll planted beside a program is loaded by it, and that the import
// check refuses such a program. Prints the size of its own version resource
// as VERSION.dll reports it.
#include <windows.h>

#include <cstdio>

int main() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    DWORD ignored = 0;
    std::printf("%lu\n", static_cast<unsigned long>(GetFileVersionInfoSizeA(path, &ignored)));
    return 0;
}
