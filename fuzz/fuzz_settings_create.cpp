// The settings test and the first start's creation, over any file state:
// the test is true exactly for a file with data, reached by its name or
// through a symbolic link; the creation writes the 16 default lines only
// where there was no file or an empty one, keeps a file with data, keeps
// what another program writes at any step, never replaces a symbolic link
// nor parts a second hard-linked name, and when an operation fails it
// leaves the file as it was. No temporary file and no open file remains.
#include <string>

#include "FakeFileSystem.h"
#include "FuzzInput.h"
#include "settings/SettingsFile.h"

namespace {

const std::string kFolder = "C:\\D";
const std::string kIni = "C:\\D\\wexdur.ini";
const std::string kTarget = "E:\\Shared\\wexdur.ini";

std::string DefaultFile() {
    std::string text;
    for (const auto& line : DefaultSettingsLines(kFolder)) text += line + "\r\n";
    return text;
}

struct Shape {
    bool exists;      // else: no file at all
    bool linked;      // the name is a symbolic link to kTarget
    bool secondName;  // the file has a second hard-linked name
    int writerStep;   // the operation at which another program writes its text; 0: none
    std::string content;
    std::string written;  // what the other program writes
};

// One creation in which operation `failAt` fails (0: none), its properties
// checked; gives the number of operations it made.
int Create(const Shape& shape, int failAt) {
    FakeFileSystem fs;
    const std::string& file = shape.linked ? kTarget : kIni;
    if (shape.linked) fs.symbolicLinks[kIni] = kTarget;
    if (shape.exists) fs.files[file] = shape.content;
    if (shape.secondName) fs.secondName.insert(file);
    fs.failAt = failAt;
    int step = 0;
    bool pending = shape.writerStep > 0;
    fs.onStep = [&] {
        if (pending && ++step >= shape.writerStep) pending = !fs.WriteAsAnotherProgram(file, shape.written);
    };
    const bool hadData = shape.exists && !shape.content.empty();
    bool failed = false;
    try {
        SettingsFile(fs, kFolder).Create();
    } catch (const platform::Failure& failure) {
        failed = true;
        DUR_FUZZ_CHECK(failure.Number() != 0);
        DUR_FUZZ_CHECK(failure.Description().find("wexdur.") != std::string::npos);
    }
    fs.onStep = nullptr;
    const int operations = fs.operations;
    if (pending) DUR_FUZZ_CHECK(fs.WriteAsAnotherProgram(file, shape.written));
    const std::string* after = fs.files.count(file) ? &fs.files.at(file) : nullptr;
    if (shape.writerStep > 0) {
        DUR_FUZZ_CHECK(after && *after == shape.written);  // the other program's write is kept
    } else if (hadData || failed || shape.secondName) {
        DUR_FUZZ_CHECK(shape.exists ? after && *after == shape.content : !after);
    } else {
        DUR_FUZZ_CHECK(after && *after == DefaultFile());
    }
    // A second name is never parted: a file that needed the defaults is refused.
    if (shape.secondName && !hadData && shape.writerStep == 0) DUR_FUZZ_CHECK(failed);
    if (shape.linked) DUR_FUZZ_CHECK(fs.symbolicLinks.count(kIni) == 1 && !fs.files.count(kIni));
    DUR_FUZZ_CHECK(fs.removeFailed ||
                   (!fs.files.count("C:\\D\\wexdur.bak") && !fs.files.count("E:\\Shared\\wexdur.bak")));
    DUR_FUZZ_CHECK(fs.openFiles == 0);

    // The test afterwards: true exactly for a file with data.
    FakeFileSystem again = fs;
    again.failAt = 0;
    again.onStep = nullptr;
    const bool expected = again.files.count(file) && !again.files.at(file).empty();
    DUR_FUZZ_CHECK(SettingsFile(again, kFolder).Test() == expected);
    return operations;
}

}  // namespace

// The creation runs once with nothing failing, which counts its operations;
// then, unless the failure byte is 0, again with the operation that the byte
// picks out of them failing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t flags = input.Byte();
    const int failure = input.Byte();
    Shape shape;
    shape.exists = flags & 1;
    shape.linked = flags & 2;
    shape.secondName = (flags & 4) && shape.exists;  // a missing file has no names
    shape.writerStep = (flags >> 3) % 32;
    const std::string_view rest = input.Rest();
    const std::size_t separator = rest.find('\xFF');
    shape.content = std::string(rest.substr(0, separator));
    shape.written =
        separator == std::string_view::npos ? "[WEXdur]\r\nPaper = 3\r\n" : std::string(rest.substr(separator + 1));
    if (shape.written.empty()) shape.written = "x";
    const int operations = Create(shape, 0);
    if (failure != 0 && shape.writerStep == 0) Create(shape, 1 + (failure - 1) * operations / 255);
    return 0;
}
