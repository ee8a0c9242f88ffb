/*
 * Each TestFolder makes a folder under the temporary path, named by process id and a per-process
 * counter, and removes it with its contents on destruction; the free functions read and write
 * whole files in binary, find the test program's folder, and run a program to its exit code.
 */
#include "TestFolder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

TestFolder::TestFolder() {
    static int counter = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA's path ends in a backslash, so process 1234's second folder is
    // "<temp>durwin-1234-2".
    path_ = std::string(temp) + "durwin-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    std::filesystem::create_directories(path_);
}

TestFolder::~TestFolder() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string OwnFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of('\\'));
}

int RunAndWait(const std::wstring& program, const std::wstring& arguments) {
    // CreateProcessW may write into its command line, so it gets a mutable buffer.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return -1;
    DWORD code = static_cast<DWORD>(-1);
    // A 30-second timeout or an unreadable exit code both give -1.
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0 || !GetExitCodeProcess(started.hProcess, &code))
        code = static_cast<DWORD>(-1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(code);
}
