// Started by the DLL search tests: loads "durplanted.dll" by name, which lies
// only in this program's folder. With the argument "restrict" it first
// restricts the search as the agent does. Exit code: 0 loaded, 1 not found,
// 2 the restriction did not hold.
#include <windows.h>

#include <cstring>

#include "platform/win32/DllSearch.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "restrict") == 0 &&
        RestrictDllSearchToSystemFolder() != platform::error::kSuccess)
        return 2;
    return LoadLibraryA("durplanted.dll") ? 0 : 1;
}
