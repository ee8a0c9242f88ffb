// The file layer against Wine's real file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "TestFolder.h"
#include "platform/win32/ScopedHandle.h"
#include "platform/win32/Win32FileSystem.h"
#include "settings/IniWrite.h"
#include "settings/SettingsFile.h"

namespace {

using platform::ErrorCode;
namespace error = platform::error;

// A fresh fixture is built for each test, so every test has its own folder_ and its own file
// layer, fs_, and no test sees another's files.
class Win32FileSystemTest : public ::testing::Test {
protected:
    // Reads the whole file through the layer in small blocks.
    ErrorCode ReadThroughLayer(const std::string& path, std::string& contents) {
        // Blocks of 7 bytes make any file longer than 7 bytes take several reads. "[WEXdur]\r\n"
        // (10 bytes) comes back as reads of 7, then 3, then 0. The 512-byte file further down
        // takes 73 full blocks and one of 1 byte. A Read error is returned at once, with contents
        // holding only what came before it. A read of 0 bytes is the only successful end.
        std::unique_ptr<platform::InputFile> file;
        if (const ErrorCode opened = fs_.OpenForRead(path, file); opened != error::kSuccess) return opened;
        contents.clear();
        char block[7];
        for (;;) {
            std::size_t read = 0;
            if (const ErrorCode result = file->Read(block, sizeof block, read); result != error::kSuccess)
                return result;
            if (read == 0) return error::kSuccess;
            contents.append(block, read);
        }
    }

    // Opens `path` the way another program holding it exclusively would.
    ScopedHandle LockExclusively(const std::string& path) {
        // Share mode 0 makes every other open of the file fail while the returned handle lives, so
        // the caller must keep it in scope for as long as the file should count as taken. Callers
        // check Valid() because the open itself can fail.
        return ScopedHandle(
            CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    }

    TestFolder folder_;
    Win32FileSystem fs_;
};

// Windows' file system with a hook at the pauses, where the settings writers
// wait for a file that another program holds.
class PausesHooked final : public platform::FileSystem {
public:
    // Every member forwards to a real Win32FileSystem except Pause, which first runs the test's
    // hook. A test can therefore change the file at exactly the moment a writer has found it held
    // and is about to wait and retry.
    explicit PausesHooked(std::function<void()> onPause) : onPause_(std::move(onPause)) {}
    ErrorCode OpenForRead(const std::string& p, std::unique_ptr<platform::InputFile>& f) override {
        return fs_.OpenForRead(p, f);
    }
    ErrorCode OpenToReplace(const std::string& p, std::unique_ptr<platform::InputFile>& f) override {
        return fs_.OpenToReplace(p, f);
    }
    ErrorCode CreateNew(const std::string& p, std::unique_ptr<platform::OutputFile>& f) override {
        return fs_.CreateNew(p, f);
    }
    ErrorCode ReadPermissions(const std::string& p, platform::PermissionList& l) override {
        return fs_.ReadPermissions(p, l);
    }
    ErrorCode ReadSecurity(const std::string& p, platform::Security& s) override { return fs_.ReadSecurity(p, s); }
    ErrorCode WritePermissions(const std::string& p, const platform::PermissionList& l) override {
        return fs_.WritePermissions(p, l);
    }
    ErrorCode OverwritePlainFile(const std::string& p, std::unique_ptr<platform::OutputFile>& f) override {
        return fs_.OverwritePlainFile(p, f);
    }
    ErrorCode Attributes(const std::string& p, std::uint32_t& a) override { return fs_.Attributes(p, a); }
    ErrorCode SetAttributes(const std::string& p, std::uint32_t a) override { return fs_.SetAttributes(p, a); }
    ErrorCode Length(const std::string& p, std::uint64_t& l) override { return fs_.Length(p, l); }
    ErrorCode Replace(const std::string& s, const std::string& t) override { return fs_.Replace(s, t); }
    ErrorCode Remove(const std::string& p) override { return fs_.Remove(p); }
    ErrorCode FindNormalFile(const std::string& p, std::string& n) override { return fs_.FindNormalFile(p, n); }
    // The hook runs before the real wait, so whatever it changes is already in place when the
    // caller retries after the pause.
    void Pause(unsigned milliseconds) override {
        onPause_();
        fs_.Pause(milliseconds);
    }

private:
    Win32FileSystem fs_;
    std::function<void()> onPause_;
};

// Holds each byte value 0 to 255 once, NUL, CR and LF included, so any text translation or cut at
// a NUL would change what reads back.
std::string AllByteValues() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

TEST_F(Win32FileSystemTest, FindNormalFileFindsOnlyNormalFilesAndGivesTheStoredName) {
    struct Case {
        const char* what;
        // stored and searched differ only in letter case in most cases, so the search must ignore
        // case yet report the name as it is stored on disk.
        const char* stored;  // created in the folder; nullptr for nothing
        DWORD attributes;    // set on it after creation
        bool asFolder;       // create a folder of that name instead
        const char* searched;
        ErrorCode result;
    };
    const Case cases[] = {
        {"other case", "wexdur.exe", FILE_ATTRIBUTE_NORMAL, false, "WEXdur.exe", platform::error::kSuccess},
        {"same case", "WEXdur.exe", FILE_ATTRIBUTE_NORMAL, false, "WEXdur.exe", platform::error::kSuccess},
        {"read-only", "WEXDUR.EXE", FILE_ATTRIBUTE_READONLY, false, "WEXdur.exe", platform::error::kSuccess},
        {"hidden", "wexdur.exe", FILE_ATTRIBUTE_HIDDEN, false, "WEXdur.exe", platform::error::kFileNotFound},
        {"system", "wexdur.exe", FILE_ATTRIBUTE_SYSTEM, false, "WEXdur.exe", platform::error::kFileNotFound},
        {"folder", "WEXdur.exe", FILE_ATTRIBUTE_NORMAL, true, "WEXdur.exe", platform::error::kFileNotFound},
        {"missing", nullptr, FILE_ATTRIBUTE_NORMAL, false, "WEXdur.exe", platform::error::kFileNotFound},
        {"wildcard", "wexdur.exe", FILE_ATTRIBUTE_NORMAL, false, "WEX*.exe", platform::error::kInvalidName},
    };
    // Each case gets a fresh TestFolder, so a file or folder made by one case cannot answer
    // another case's search.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        if (c.stored) {
            const std::string path = folder.File(c.stored);
            if (c.asFolder) {
                ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
            } else {
                WriteBytes(path, "MZ");
                ASSERT_TRUE(SetFileAttributesA(path.c_str(), c.attributes));
            }
        }
        // The "unchanged" preset shows that a failing search leaves the output name alone. On
        // success it must become the stored spelling, e.g. searching "WEXdur.exe" gives
        // "WEXDUR.EXE" in the read-only case.
        std::string storedName = "unchanged";
        EXPECT_EQ(fs_.FindNormalFile(folder.File(c.searched), storedName), c.result);
        EXPECT_EQ(storedName, c.result == platform::error::kSuccess ? c.stored : "unchanged");
        // Clears the hidden, system or read-only mark set above before the case's folder goes out
        // of scope.
        if (c.stored) SetFileAttributesA(folder.File(c.stored).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(Win32FileSystemTest, OpenForReadRefusesFoldersAndDevicesAsFileNotFound) {
    // Covers the folder itself (with and without a trailing backslash), bare device names, device
    // names with a colon, in lower case, inside a folder, with an extension or a trailing space,
    // and the "\\.\" device namespace. Each of them must be refused as kFileNotFound.
    const std::string paths[] = {
        folder_.Path(),
        folder_.Path() + "\\",
        "CON",
        "NUL",
        "AUX",
        "COM1",
        "COM1:",
        "NUL:",
        "con",
        folder_.File("CON"),
        folder_.File("nul.txt"),
        folder_.File("Com1.log"),
        folder_.File("aux .ini"),
        "C:\\dir\\CON",
        "C:\\dir\\nul.txt",
        "\\\\.\\NUL",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::unique_ptr<platform::InputFile> file;
        EXPECT_EQ(fs_.OpenForRead(path, file), error::kFileNotFound);
        EXPECT_EQ(file, nullptr);
    }
}

TEST_F(Win32FileSystemTest, OpenForReadOfMissingFilesGivesTheSystemError) {
    std::unique_ptr<platform::InputFile> file;
    EXPECT_EQ(fs_.OpenForRead(folder_.File("missing.ini"), file), error::kFileNotFound);
    // A missing file and a missing parent folder are told apart: kFileNotFound against
    // kPathNotFound.
    EXPECT_EQ(fs_.OpenForRead(folder_.File("no folder\\wexdur.ini"), file), error::kPathNotFound);
    EXPECT_EQ(file, nullptr);
}

TEST_F(Win32FileSystemTest, OpenForReadSharesTheFileWithWritersButNotWithAnExclusiveHolder) {
    const std::string path = folder_.File("wexdur.ini");
    WriteBytes(path, "[WEXdur]\r\n");
    {
        // Another program has the file open for writing, sharing it.
        ScopedHandle writer(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
        // The writer shares reading and writing, so the layer's read-only open must also share
        // writing to succeed here.
        ASSERT_TRUE(writer.Valid());
        std::string contents;
        EXPECT_EQ(ReadThroughLayer(path, contents), error::kSuccess);
        EXPECT_EQ(contents, "[WEXdur]\r\n");
    }
    // Taken only after the writer's block has closed it, since a share-mode-0 open fails while any
    // other handle is open.
    ScopedHandle locked = LockExclusively(path);
    ASSERT_TRUE(locked.Valid());
    std::unique_ptr<platform::InputFile> file;
    EXPECT_EQ(fs_.OpenForRead(path, file), error::kSharingViolation);
    EXPECT_EQ(file, nullptr);
}

TEST_F(Win32FileSystemTest, ReplaceOfATargetHeldOpenFailsAsSharingViolationAndKeepsBothFiles) {
    const std::string source = folder_.File("wexdur.bak");
    const std::string target = folder_.File("wexdur.ini");
    WriteBytes(source, "new");
    WriteBytes(target, "old");
    {
        ScopedHandle locked = LockExclusively(target);
        ASSERT_TRUE(locked.Valid());
        // The exclusive handle closes at the end of the block, before ReadBytes, so both files can
        // be opened again to show they kept their bytes.
        EXPECT_EQ(fs_.Replace(source, target), error::kSharingViolation);
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(ReadBytes(source), "new");
}

// Windows refuses to replace a file open anywhere as "access denied", also
// when its holder shares delete access; the probe must call each such file held.
TEST_F(Win32FileSystemTest, AFileOpenWithAnySharingIsHeld) {
    const std::string path = folder_.File("wexdur.ini");
    WriteBytes(path, "[WEXdur]\r\n");
    EXPECT_FALSE(IsHeldOpen(path));
    EXPECT_FALSE(IsHeldOpen(folder_.File("missing.ini")));
    // Tried with no sharing, with read and write sharing, and with delete sharing too. Each holder
    // closes at the end of its pass, so the file must count as free again after the loop.
    for (const DWORD share : {DWORD{0}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE},
                              DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
        SCOPED_TRACE(share);
        ScopedHandle holder(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder.Valid());
        EXPECT_TRUE(IsHeldOpen(path));
    }
    EXPECT_FALSE(IsHeldOpen(path));
}

// Another program keeps the settings file open, sharing reading and writing
// but not deletion, and writes it as the agent moves its copy over it. The
// move is refused while it holds the file; once it has written and let go,
// the agent's line goes into what it wrote, not into the copy made before.
TEST_F(Win32FileSystemTest, ALineRewriteKeepsWhatAHolderWroteAtTheMove) {
    const RewritePaths paths{folder_.File("wexdur.ini"), folder_.File("wexdur.bak")};
    WriteBytes(paths.file, "[WEXdur]\r\nPaper = 2\r\n\r\n[DURAgent]\r\nStartUp = 0\r\n");
    // Shares reading and writing but not deletion, which is what keeps the move of the copy over
    // the file from going through while this handle is open.
    ScopedHandle holder(CreateFileA(paths.file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder.Valid());
    int pauses = 0;
    PausesHooked fs([&] {
        // Acts only on the first pause and only while it still holds the file: it writes "Paper =
        // 3" over "Paper = 2" and lets go. The rewrite then has to re-read the file rather than
        // reuse its earlier copy.
        if (++pauses > 1 || !holder.Valid()) return;
        // The agent found the file held: the program writes it and lets go.
        const std::string written = "[WEXdur]\r\nPaper = 3\r\n\r\n[DURAgent]\r\nStartUp = 0\r\n";
        DWORD done = 0;
        SetFilePointer(holder.Get(), 0, nullptr, FILE_BEGIN);
        WriteFile(holder.Get(), written.data(), static_cast<DWORD>(written.size()), &done, nullptr);
        // Cuts the file at the end of the new text, so any longer old tail would not survive.
        SetEndOfFile(holder.Get());
        holder.Close();
    });
    const SectionKey readerKeys[] = {kLanguagePackKey, kStartUpKey};
    ReplaceIniLine(fs, paths, RewrittenLine{kStartUpKey, 5}, "StartUp = 1", readerKeys);
    // A single pause means one refused move and one successful retry. The result keeps the
    // holder's "Paper = 3" with the agent's "StartUp = 1", and the temporary copy is gone.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(ReadBytes(paths.file), "[WEXdur]\r\nPaper = 3\r\n\r\n[DURAgent]\r\nStartUp = 1\r\n");
    EXPECT_EQ(GetFileAttributesA(paths.temp.c_str()), INVALID_FILE_ATTRIBUTES);
}

// What an open file tells of itself: its length and its names. A settings
// file with a second hard-linked name is not rewritten, and both names still
// show one file. (Wine makes no symbolic links from Windows programs:
// CreateSymbolicLinkA reports success and makes nothing.)
TEST_F(Win32FileSystemTest, AnOpenFileTellsItsLengthAndNamesAndASecondNameIsNotParted) {
    const RewritePaths paths{folder_.File("wexdur.ini"), folder_.File("wexdur.bak")};
    const std::string text = "[WEXdur]\r\nPaper = 2\r\n\r\n[DURAgent]\r\nStartUp = 0\r\n";
    WriteBytes(paths.file, text);
    std::unique_ptr<platform::InputFile> in;
    ASSERT_EQ(fs_.OpenForRead(paths.file, in), error::kSuccess);
    platform::FileFacts facts;
    ASSERT_EQ(in->Describe(facts), error::kSuccess);
    // The length is the byte count of the text written above. names counts the file's hard-linked
    // names, 1 before the link is made.
    EXPECT_EQ(facts.length, text.size());
    EXPECT_EQ(facts.names, 1u);
    // Where Windows can say, the final path is the file's own.
    if (!facts.finalPath.empty()) {
        EXPECT_EQ(_stricmp(facts.finalPath.c_str(), paths.file.c_str()), 0) << facts.finalPath;
    }
    in.reset();

    const std::string second = folder_.File("second.ini");
    ASSERT_TRUE(CreateHardLinkA(second.c_str(), paths.file.c_str(), nullptr));
    ASSERT_EQ(fs_.OpenForRead(paths.file, in), error::kSuccess);
    ASSERT_EQ(in->Describe(facts), error::kSuccess);
    EXPECT_EQ(facts.names, 2u);
    // Closes the layer's own handle first, so the rewrite's refusal comes from the second name and
    // not from the file being held open.
    in.reset();
    const SectionKey readerKeys[] = {kLanguagePackKey, kStartUpKey};
    // The refusal arrives as a thrown platform::Failure whose Number() is kNotSupported. Returning
    // normally counts as a failure of the test.
    try {
        ReplaceIniLine(fs_, paths, RewrittenLine{kStartUpKey, 5}, "StartUp = 1", readerKeys);
        ADD_FAILURE() << "a file with a second name was rewritten";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Number(), error::kNotSupported) << failure.what();
    }
    // Still one file under both names.
    WriteBytes(second, text + "Extra = 1\r\n");
    EXPECT_EQ(ReadBytes(paths.file), text + "Extra = 1\r\n");
    EXPECT_EQ(GetFileAttributesA(paths.temp.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Win32FileSystemTest, ReplaceMovesTheSourceOverTheTarget) {
    const std::string source = folder_.File("wexdur.bak");
    const std::string target = folder_.File("wexdur.ini");
    WriteBytes(source, "new contents\r\n");
    WriteBytes(target, "the old and longer contents\r\n");
    ASSERT_EQ(fs_.Replace(source, target), error::kSuccess);
    EXPECT_EQ(ReadBytes(target), "new contents\r\n");
    EXPECT_EQ(GetFileAttributesA(source.c_str()), INVALID_FILE_ATTRIBUTES);

    // A missing target is created; a missing source is reported.
    const std::string fresh = folder_.File("fresh.ini");
    WriteBytes(source, "again");
    EXPECT_EQ(fs_.Replace(source, fresh), error::kSuccess);
    EXPECT_EQ(ReadBytes(fresh), "again");
    // The source was consumed by the previous Replace, so this one reports kFileNotFound and
    // leaves the target as it was.
    EXPECT_EQ(fs_.Replace(source, target), error::kFileNotFound);
    EXPECT_EQ(ReadBytes(target), "new contents\r\n");
}

TEST_F(Win32FileSystemTest, LengthCountsTheBytesOfRegularFilesOnly) {
    struct Case {
        const char* name;
        std::size_t size;
    };
    // 70000 bytes is more than 65536, so the length cannot fit in 16 bits.
    const Case cases[] = {{"empty.ini", 0}, {"one.ini", 1}, {"large.ini", 70000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder_.File(c.name), std::string(c.size, 'x'));
        // The 12345 preset shows that success overwrites the value. Further down it shows that a
        // failure for a missing file, a folder or a device leaves the value untouched.
        std::uint64_t length = 12345;
        EXPECT_EQ(fs_.Length(folder_.File(c.name), length), error::kSuccess);
        EXPECT_EQ(length, c.size);
    }
    std::uint64_t length = 12345;
    EXPECT_EQ(fs_.Length(folder_.File("missing.ini"), length), error::kFileNotFound);
    EXPECT_EQ(fs_.Length(folder_.Path(), length), error::kFileNotFound);
    EXPECT_EQ(fs_.Length("NUL", length), error::kFileNotFound);
    EXPECT_EQ(length, 12345u);
}

TEST_F(Win32FileSystemTest, WrittenAndFlushedBytesReadBackUnchanged) {
    const std::string path = folder_.File("bytes.bin");
    const std::string bytes = AllByteValues() + AllByteValues();
    std::unique_ptr<platform::OutputFile> out;
    ASSERT_EQ(fs_.CreateNew(path, out), error::kSuccess);
    // Two writes of 256 bytes each. The read-back follows Flush while out is still open, so
    // flushed data must be visible to a second reader without a close.
    ASSERT_EQ(out->Write(bytes.data(), 256), error::kSuccess);
    ASSERT_EQ(out->Write(bytes.data() + 256, 256), error::kSuccess);
    EXPECT_EQ(out->Flush(), error::kSuccess);
    // Flushed data is visible to other readers while the file is still open.
    std::string contents;
    EXPECT_EQ(ReadThroughLayer(path, contents), error::kSuccess);
    EXPECT_EQ(contents, bytes);
    EXPECT_EQ(out->Close(), error::kSuccess);
    EXPECT_NE(out->Write("x", 1), error::kSuccess);  // closed

    std::uint64_t length = 0;
    EXPECT_EQ(fs_.Length(path, length), error::kSuccess);
    EXPECT_EQ(length, bytes.size());
    EXPECT_EQ(ReadThroughLayer(path, contents), error::kSuccess);
    EXPECT_EQ(contents, bytes);
}

TEST_F(Win32FileSystemTest, CreateNewRefusesWhatIsThereFoldersAndDevices) {
    // Anything of that name stays as it is, hidden and read-only files too.
    const std::string stale = folder_.File("wexdur.bak");
    WriteBytes(stale, "stale");
    ASSERT_TRUE(SetFileAttributesA(stale.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    {
        std::unique_ptr<platform::OutputFile> out;
        // An existing file is refused as kFileExists even when hidden and read-only. It keeps its
        // marks and its bytes, as the checks through the layer and through Windows then show.
        EXPECT_EQ(fs_.CreateNew(stale, out), error::kFileExists);
        EXPECT_EQ(out, nullptr);
    }
    std::uint32_t attributes = 0;
    EXPECT_EQ(fs_.Attributes(stale, attributes), error::kSuccess);
    EXPECT_EQ(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
              static_cast<std::uint32_t>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(fs_.SetAttributes(stale, FILE_ATTRIBUTE_NORMAL), error::kSuccess);
    EXPECT_EQ(GetFileAttributesA(stale.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
    EXPECT_EQ(ReadBytes(stale), "stale");
    EXPECT_EQ(fs_.Attributes(folder_.File("missing"), attributes), error::kFileNotFound);

    // A folder, a device name inside a folder, a device name with an extension and a bare device
    // must all fail with no file handed out. The exact error is left open.
    const std::string paths[] = {folder_.Path(), folder_.File("NUL"), folder_.File("con.ini"), "NUL"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::unique_ptr<platform::OutputFile> out;
        EXPECT_NE(fs_.CreateNew(path, out), error::kSuccess);
        EXPECT_EQ(out, nullptr);
    }
    std::unique_ptr<platform::OutputFile> out;
    EXPECT_EQ(fs_.CreateNew(folder_.File("no folder\\wexdur.bak"), out), error::kPathNotFound);
}

// For a stale file this user may not remove: only a plain file with one name
// is emptied and written, keeping its attributes.
TEST_F(Win32FileSystemTest, OverwritePlainFileEmptiesOnlyAPlainFileWithOneName) {
    constexpr DWORD kMarks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const std::string stale = folder_.File("wexdur.bak");
    WriteBytes(stale, "stale lines, longer than what replaces them");
    ASSERT_TRUE(SetFileAttributesA(stale.c_str(), kMarks));
    {
        std::unique_ptr<platform::OutputFile> out;
        // The old bytes are longer than "new", so reading back exactly "new" shows the file was
        // emptied first. The hidden and system marks must survive the rewrite.
        ASSERT_EQ(fs_.OverwritePlainFile(stale, out), error::kSuccess);
        ASSERT_EQ(out->Write("new", 3), error::kSuccess);
        ASSERT_EQ(out->Close(), error::kSuccess);
    }
    EXPECT_EQ(ReadBytes(stale), "new");
    EXPECT_EQ(GetFileAttributesA(stale.c_str()) & kMarks, kMarks);

    // A second name of another file: the file it names keeps its bytes.
    const std::string target = folder_.File("target.ini");
    const std::string link = folder_.File("linked.bak");
    WriteBytes(target, "target");
    ASSERT_TRUE(CreateHardLinkA(link.c_str(), target.c_str(), nullptr)) << GetLastError();
    std::unique_ptr<platform::OutputFile> out;
    // Through a second hard-linked name the layer refuses with kAccessDenied and touches nothing,
    // so the other name's bytes stay "target".
    EXPECT_EQ(fs_.OverwritePlainFile(link, out), error::kAccessDenied);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(ReadBytes(target), "target");

    // A folder is refused as kAccessDenied and a missing file as kFileNotFound. Neither hands out
    // an output file.
    EXPECT_EQ(fs_.OverwritePlainFile(folder_.Path(), out), error::kAccessDenied);
    EXPECT_EQ(fs_.OverwritePlainFile(folder_.File("missing.bak"), out), error::kFileNotFound);
    EXPECT_EQ(out, nullptr);
}

TEST_F(Win32FileSystemTest, RemoveDeletesAFileAndReportsAMissingOne) {
    const std::string path = folder_.File("wexdur.bak");
    WriteBytes(path, "x");
    EXPECT_EQ(fs_.Remove(path), error::kSuccess);
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // Removing the same path again reports kFileNotFound rather than success.
    EXPECT_EQ(fs_.Remove(path), error::kFileNotFound);
}

}  // namespace
