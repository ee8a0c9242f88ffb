#pragma once
// A fresh folder under the Windows temporary folder, removed with its
// contents when the test ends.
#include <string>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // The folder's path, without a trailing backslash.
    const std::string& Path() const { return path_; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// Creates or overwrites a file with `bytes`, without the code under test.
void WriteBytes(const std::string& path, const std::string& bytes);
// The whole contents of a file, without the code under test; empty when it cannot be read.
std::string ReadBytes(const std::string& path);
// The path of the running test program's folder.
std::string OwnFolder();
// Runs `program` with `arguments` after its quoted path and waits for it, up
// to 30 s; its exit code, or -1 when it did not start or end.
int RunAndWait(const std::wstring& program, const std::wstring& arguments);
