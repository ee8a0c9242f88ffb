// Start at logon: the machine-wide Run value first, the user's own where a
// standard account may not write it, never both; the earlier agent's
// unquoted value gets its quotes in its own key.
#include <gtest/gtest.h>

#include <optional>

#include "FakeShellWorld.h"
#include "settings/SettingsFile.h"
#include "shell/StartupRegistration.h"

namespace {

using World = FakeShellWorld;

// The install folder has a blank in it ("Program Files"), so the agent's own Run value for it is
// kQuoted rather than kUnquoted.
constexpr const char* kFolder = "C:\\Program Files\\DUR";
// The form the start writes for kFolder: the program path sits in quotes because it holds a blank,
// and " -startup" follows outside the quotes.
const std::string kQuoted = "\"C:\\Program Files\\DUR\\DURAgent.exe\" -startup";
// The earlier agent's form of the same command line; a start that finds it rewrites it as kQuoted
// in the key where it was found.
const std::string kUnquoted = "C:\\Program Files\\DUR\\DURAgent.exe -startup";
// Names an agent in another folder; InstallOtherPrograms creates that file, so the value counts as
// another existing agent and is left untouched.
const std::string kElsewhere = "C:\\Program Files\\Other\\DURAgent.exe -startup";
// Differs from kUnquoted only in letter case; the match against the agent's own value is exact, so
// this counts as another program and stays.
const std::string kLowerCase = "c:\\program files\\dur\\duragent.exe -startup";
// The programs that kElsewhere and kLowerCase name, present on the disk.
const char* const kPresentPrograms[] = {"C:\\Program Files\\Other\\DURAgent.exe",
                                        "c:\\program files\\dur\\duragent.exe"};
// Creates the files that kElsewhere and kLowerCase name; without them RunProgramOf would find
// those programs Missing and the start would replace the values.
void InstallOtherPrograms(World& w) {
    // Any content will do; only the file's presence is looked at by these cases.
    for (const char* path : kPresentPrograms) w.fs.files[path] = "MZ";
}
// Settings that turn the logon start off; kStartUpOn is the same file with the switch on.
const std::vector<std::string> kStartUpOff = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]", "StartUp = 0"};
const std::vector<std::string> kStartUpOn = {"[WEXdur]", "LanguagePack = Main", "", "[DURAgent]", "StartUp = 1"};

// Stores the Run values that are present before the start; the stores are
// not counted among the start's writes.
void Preset(World& w, const std::optional<std::string>& machine, const std::optional<std::string>& user) {
    // Writes straight through the registry fake, outside the start under test.
    if (machine) {
        // ASSERT inside a void helper returns only from Preset; the calling test goes on running.
        ASSERT_TRUE(w.registry.RegWriteString(std::string(kRunKeyPath), "DURAgent", *machine));
    }
    // The same for the user's own Run key.
    if (user) {
        ASSERT_TRUE(w.registry.RegWriteString(std::string(kUserRunKeyPath), "DURAgent", *user));
    }
    // Empties the write log, so registryApi.set afterwards holds only the start's own writes and
    // the per-case write counts compare exactly.
    w.registryApi.set.clear();
}

// The machine-wide and the user's Run value after the start ("Error": none).
void ExpectRunValues(World& w, const std::string& machine, const std::string& user) {
    // RunValue and UserRunValue read back "Error" where no value exists, which is why the tables
    // use "Error" for "none".
    EXPECT_EQ(w.RunValue(), machine);
    EXPECT_EQ(w.UserRunValue(), user);
}

// Quotes are added only when the program path contains a blank; a root folder such as "D:\\" gives
// "D:\\DURAgent.exe", with no doubled backslash.
TEST(StartupValue, QuotedWhereThePathHoldsABlank) {
    struct Case {
        const char* folder;
        const char* quoted;
        const char* unquoted;
    };
    const Case cases[] = {
        {"C:\\Program Files\\DUR", "\"C:\\Program Files\\DUR\\DURAgent.exe\" -startup",
         "C:\\Program Files\\DUR\\DURAgent.exe -startup"},
        {"C:\\DUR", "C:\\DUR\\DURAgent.exe -startup", "C:\\DUR\\DURAgent.exe -startup"},
        {"D:\\", "D:\\DURAgent.exe -startup", "D:\\DURAgent.exe -startup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Takes the folder and the program name; the ".exe" and " -startup" parts come from
        // StartupValueOf itself.
        const StartupValue value = StartupValueOf(c.folder, "DURAgent");
        // Where the path has no blank, both forms are the same text.
        EXPECT_EQ(value.quoted, c.quoted);
        EXPECT_EQ(value.unquoted, c.unquoted);
    }
}

// Checks that exactly one Run value starts the agent after a start, choosing between the
// machine-wide and the per-user key.
TEST(ShellRegistration, OneRunValueStartsTheAgent) {
    struct Case {
        const char* name;
        // The values present before the start; nullopt stands for no value at all.
        std::optional<std::string> machine, user;  // before; nullopt: no value
        // When set, writes to the machine-wide key fail, as they do for a standard account.
        bool machineRefused;                       // a standard account
        // expected
        std::string machineAfter, userAfter;  // "Error": no value
        // The number of registry writes made during the start; it shows, for example, that a
        // present per-user value stops a machine-wide write.
        std::size_t writes;
    };
    // A value of "Error" is treated as no value and overwritten; an unquoted own value is requoted
    // in its own key, even when the machine-wide key is refused for the per-user one.
    const Case cases[] = {
        {"machine-wide first", std::nullopt, std::nullopt, false, kQuoted, "Error", 1},
        {"refused: the value lands per-user", std::nullopt, std::nullopt, true, "Error", kQuoted, 1},
        {"per-user present: nothing written", std::nullopt, kQuoted, true, "Error", kQuoted, 0},
        {"per-user present, machine-wide writable: still nothing", std::nullopt, kQuoted, false, "Error", kQuoted, 0},
        {"machine-wide present: per-user untouched", kQuoted, std::nullopt, true, kQuoted, "Error", 0},
        {"machine-wide elsewhere: per-user untouched", kElsewhere, std::nullopt, false, kElsewhere, "Error", 0},
        {"per-user elsewhere, refused: nothing written", std::nullopt, kElsewhere, true, "Error", kElsewhere, 0},
        {"per-user elsewhere, writable: machine-wide written", std::nullopt, kElsewhere, false, kQuoted, kElsewhere, 1},
        {"per-user \"Error\", refused: overwritten", std::nullopt, std::string("Error"), true, "Error", kQuoted, 1},
        {"machine-wide \"Error\", refused: lands per-user", std::string("Error"), std::nullopt, true, "Error", kQuoted,
         1},
        // The earlier agent's unquoted value.
        {"unquoted machine-wide value gets quotes", kUnquoted, std::nullopt, false, kQuoted, "Error", 1},
        {"unquoted machine-wide value, refused: left, nothing elsewhere", kUnquoted, std::nullopt, true, kUnquoted,
         "Error", 0},
        {"unquoted per-user value gets quotes where it is", std::nullopt, kUnquoted, false, "Error", kQuoted, 1},
        {"unquoted per-user value, machine-wide refused", std::nullopt, kUnquoted, true, "Error", kQuoted, 1},
        {"both unquoted: both get quotes", kUnquoted, kUnquoted, false, kQuoted, kQuoted, 2},
        {"unquoted, another folder: stays", kElsewhere, std::nullopt, false, kElsewhere, "Error", 0},
        {"unquoted in other case: not exactly the agent's, stays", kLowerCase, std::nullopt, false, kLowerCase, "Error",
         0},
    };
    // Each case gets a fresh world, so refusals and registry values never carry over between
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(kFolder);
        // Makes kElsewhere and kLowerCase name existing programs, so those values stay.
        InstallOtherPrograms(w);
        Preset(w, c.machine, c.user);
        // 0x80000002 is the root this test refuses whenever machineRefused is set; the refused
        // cases show that it stands for the machine-wide key.
        if (c.machineRefused) w.registryApi.writeRefusedRoots.insert(0x80000002);

        // Start returns whether the agent keeps running; every case here is a normal start, so it
        // must.
        ASSERT_TRUE(w.Start());

        ExpectRunValues(w, c.machineAfter, c.userAfter);
        // With "both unquoted", two writes are expected: one in each key.
        EXPECT_EQ(w.registryApi.set.size(), c.writes);
        // The registration never reports to the user through a message box, whether a write is
        // refused or not.
        EXPECT_TRUE(w.boxes.shown.empty());
    }
}

// In a folder so deep that the agent's own value is 300 characters long, the
// value is still recognised as the agent's own: one value, never two.
TEST(ShellRegistration, AValueLongerThanTheRegistryReadersBufferIsStillTheAgentsOwn) {
    // 17 characters of "C:\\Program Files\\" plus 259 'd's gives 276; adding "\\DURAgent.exe" (13)
    // gives 289, the two quotes give 291, and " -startup" (9) gives 300.
    const std::string folder = "C:\\Program Files\\" + std::string(259, 'd');
    const StartupValue own = StartupValueOf(folder, "DURAgent");
    // Guards the arithmetic above: the cases below rely on the value being exactly this long.
    ASSERT_EQ(own.quoted.size(), 300u);
    struct Case {
        const char* name;
        std::optional<std::string> machine, user;
        std::string machineAfter, userAfter;
        std::size_t writes;
    };
    // Each case passes only if the whole 300-character value is compared: a truncated read would
    // not match, and the value would be written a second time.
    const Case cases[] = {
        {"own value per-user: no machine-wide one", std::nullopt, own.quoted, "Error", own.quoted, 0},
        {"own value machine-wide: nothing written", own.quoted, std::nullopt, own.quoted, "Error", 0},
        {"unquoted own value gets quotes", own.unquoted, std::nullopt, own.quoted, "Error", 1},
        {"none: written whole", std::nullopt, std::nullopt, own.quoted, "Error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(folder);
        // The programs in these values are the agent's own, so no other programs need to be
        // installed.
        Preset(w, c.machine, c.user);

        ASSERT_TRUE(w.Start());

        ExpectRunValues(w, c.machineAfter, c.userAfter);
        // The "none" case writes once, and the full quoted value must be stored.
        EXPECT_EQ(w.registryApi.set.size(), c.writes);
    }
}

// A Run value's program, split off its arguments as Windows splits the line.
TEST(RunProgram, SplitOffAndLookedForAsWindowsStartsIt) {
    // RunProgramOf answers Present, Missing or Unknown. Unknown is for a program that cannot be
    // checked, and a value naming such a program is left alone.
    struct Case {
        const char* name;
        std::string value;
        RunProgram expected;
    };
    // An unquoted path with blanks is Present when the whole path exists, and a missing ".exe" is
    // tried as well. Network paths and bare names that Windows would search for are Unknown, and a
    // drive that is not there is Missing.
    const Case cases[] = {
        {"missing file", "C:\\gone\\DURAgent.exe -startup", RunProgram::Missing},
        {"existing file", "C:\\other\\DURAgent.exe -startup", RunProgram::Present},
        {"unquoted, blanks in the path, existing", "C:\\Program Files\\Other\\DURAgent.exe -startup",
         RunProgram::Present},
        {"unquoted, blanks in the path, missing", "C:\\Program Files\\Gone\\DURAgent.exe -startup",
         RunProgram::Missing},
        {"quoted, existing", "\"C:\\Program Files\\Other\\DURAgent.exe\" -startup", RunProgram::Present},
        {"quoted, missing", "\"C:\\Program Files\\Gone\\DURAgent.exe\" -startup", RunProgram::Missing},
        {"quoted, never closed, missing", "\"C:\\gone\\DURAgent.exe -startup", RunProgram::Missing},
        {"\".exe\" left out, existing", "C:\\other\\DURAgent -startup", RunProgram::Present},
        {"no arguments, existing", "C:\\other\\DURAgent.exe", RunProgram::Present},
        {"a folder of that name is no program", "C:\\folder.exe -startup", RunProgram::Missing},
        {"empty", "", RunProgram::Missing},
        {"only blanks", "   ", RunProgram::Missing},
        {"network path", "\\\\server\\share\\DURAgent.exe -startup", RunProgram::Unknown},
        {"quoted network path", "\"\\\\server\\share\\DUR Agent.exe\" -startup", RunProgram::Unknown},
        {"a name Windows searches for", "DURAgent.exe -startup", RunProgram::Unknown},
        {"a disk that refuses to answer", "C:\\locked\\DURAgent.exe -startup", RunProgram::Unknown},
        {"a drive not there", "Q:\\DURAgent.exe -startup", RunProgram::Missing},
    };
    // Holds the files that the cases expect to find; its contents are copied into the refusing
    // file system below.
    FakeFileSystem fs;
    fs.files["C:\\other\\DURAgent.exe"] = "MZ";
    fs.files["C:\\Program Files\\Other\\DURAgent.exe"] = "MZ";
    // A folder with an ".exe" name does not count: only a file makes the program Present.
    fs.folders.insert("C:\\folder.exe");
    // Every look at C:\locked fails as access denied; the fake's counter is
    // only used for that.
    struct Refusing : FakeFileSystem {
        // Only the Attributes query is overridden; every other call goes to the plain fake.
        platform::ErrorCode Attributes(const std::string& path, std::uint32_t& attributes) override {
            // An access-denied answer makes RunProgramOf report Unknown, not Missing.
            if (path.starts_with("C:\\locked")) return platform::error::kAccessDenied;
            return FakeFileSystem::Attributes(path, attributes);
        }
    } refusing;
    // The cases run against `refusing`, so it needs the same files and folders as `fs`.
    refusing.files = fs.files;
    refusing.folders = fs.folders;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same fake serves every case, so the counter check below compares before and after
        // one call rather than counting from zero.
        EXPECT_EQ(RunProgramOf(c.value, refusing), c.expected);
    }
    // A network path is not looked at: nothing is asked of the disk.
    const int before = refusing.operations;
    (void)RunProgramOf("\\\\server\\share\\DURAgent.exe -startup", refusing);
    // An unchanged operations count shows that a network path gets Unknown without any file-system
    // call.
    EXPECT_EQ(refusing.operations, before);
}

// A value whose program is gone (a moved or renamed install) is replaced by
// the agent's own in the same key, unless another value already starts the
// agent; a value naming another agent that exists stays, as does one that
// cannot be looked at.
TEST(ShellRegistration, AValueOfAMissingProgramIsReplacedInItsKey) {
    // No file is created for this path, so its value counts as Missing.
    const std::string gone = "C:\\gone\\DURAgent.exe -startup";
    // Made present by the fake file write in each case, so this value counts as another agent that
    // exists.
    const std::string other = "C:\\other\\DURAgent.exe -startup";
    // Never looked at, so it stays Unknown and is kept.
    const std::string network = "\\\\server\\share\\DURAgent.exe -startup";
    struct Case {
        const char* name;
        std::optional<std::string> machine, user;
        bool machineRefused;
        // When set, the folder's security lets another account change it, and the start then
        // writes no machine-wide value.
        bool folderWritable;  // users may change the program folder
        std::string machineAfter, userAfter;
        std::size_t writes;
    };
    // A replacement is written in the key where the missing program's value was found, unless
    // another value already starts the agent. When the machine-wide key is refused or the folder
    // is writable, the user's key is used instead.
    const Case cases[] = {
        {"machine-wide gone: replaced there", gone, std::nullopt, false, false, kQuoted, "Error", 1},
        {"machine-wide exists: stays", other, std::nullopt, false, false, other, "Error", 0},
        {"machine-wide network path: stays", network, std::nullopt, false, false, network, "Error", 0},
        {"machine-wide empty: replaced", std::string(), std::nullopt, false, false, kQuoted, "Error", 1},
        {"per-user gone: replaced there, no machine-wide one", std::nullopt, gone, false, false, "Error", kQuoted, 1},
        {"per-user exists: machine-wide written as before", std::nullopt, other, false, false, kQuoted, other, 1},
        {"both gone: the machine-wide one replaced, the user's left starting nothing", gone, gone, false, false,
         kQuoted, gone, 1},
        {"machine-wide own value, the user's gone: left, one value starts the agent", kQuoted, gone, false, false,
         kQuoted, gone, 0},
        {"the user's own value, machine-wide gone: left, one value starts the agent", gone, kQuoted, false, false, gone,
         kQuoted, 0},
        {"machine-wide another agent, the user's gone: left", other, gone, false, false, other, gone, 0},
        {"machine-wide gone, refused: the user's written", gone, std::nullopt, true, false, gone, kQuoted, 1},
        {"machine-wide gone, refused, the user's gone: the user's replaced", gone, gone, true, false, gone, kQuoted, 1},
        {"machine-wide gone, refused, the user's another agent: left", gone, other, true, false, gone, other, 0},
        {"machine-wide gone, writable folder: left, the user's written", gone, std::nullopt, false, true, gone, kQuoted,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(kFolder);
        w.fs.files["C:\\other\\DURAgent.exe"] = "MZ";
        Preset(w, c.machine, c.user);
        // The same machine-wide refusal as in OneRunValueStartsTheAgent.
        if (c.machineRefused) w.registryApi.writeRefusedRoots.insert(0x80000002);
        // Grants the everyone account the access mask 0x1301BF on the install folder; the
        // "writable folder" case shows that this rules out the machine-wide write.
        if (c.folderWritable)
            w.fs.security[kFolder] = {
                FakeFileSystem::kAdministratorsAccount,
                {true, false, {FakeFileSystem::Allowed(0x1301BF, FakeFileSystem::kEveryoneAccount)}}};

        ASSERT_TRUE(w.Start());

        // Where both values name missing programs, only the machine-wide one is replaced; the
        // user's stays, since one value already starts the agent.
        ExpectRunValues(w, c.machineAfter, c.userAfter);
        EXPECT_EQ(w.registryApi.set.size(), c.writes);
        EXPECT_TRUE(w.boxes.shown.empty());
    }
}

// From a folder or program file that other accounts may change, the agent is
// registered for the user alone, as where the machine-wide key is refused;
// the folder's and file's security is read only when a machine-wide write is
// at stake.
TEST(ShellRegistration, MachineWideOnlyFromAFolderOthersCannotChange) {
    using FS = FakeFileSystem;
    // The program file's path, which gets its own security entry in the "program file" case.
    const std::string exe = std::string(kFolder) + "\\DURAgent.exe";
    // Owned by the administrators account, with one allow entry for the everyone account that
    // carries the access mask and the extra flag value 0x10.
    const platform::Security usersModify{FS::kAdministratorsAccount,
                                         {true, false, {FS::Allowed(0x1301BF, FS::kEveryoneAccount, 0x10)}}};
    // An owner given as raw bytes, with an empty entry list; the case name treats this owner as
    // another account.
    const platform::Security ownedByAnother{{1, 1, 0, 0, 0, 0, 0, 5, 7, 0, 0, 0}, {true, false, {}}};
    struct Case {
        const char* name;
        std::optional<platform::Security> folder, program;
        // Error codes forced on reading the folder's security and on reading the agent's own
        // account; zero means the read succeeds.
        platform::ErrorCode folderFails, accountFails;
        std::optional<std::string> machine;  // before
        std::string machineAfter, userAfter;
        // Counts security reads. Two means both the folder and the program file were read. One
        // means the folder already settled the question. Zero means nothing was read, because a
        // value was already present or the own account could not be read.
        std::size_t securityReads;
    };
    // Any doubt about the security (unreadable, owned by another, writable by users) sends the
    // value to the user's key, as a refused machine-wide write would.
    const Case cases[] = {
        {"installed as administrators install", std::nullopt, std::nullopt, 0, 0, std::nullopt, kQuoted, "Error", 2},
        {"folder: users may modify", usersModify, std::nullopt, 0, 0, std::nullopt, "Error", kQuoted, 1},
        {"program file: users may modify", std::nullopt, usersModify, 0, 0, std::nullopt, "Error", kQuoted, 2},
        {"folder owned by another account", ownedByAnother, std::nullopt, 0, 0, std::nullopt, "Error", kQuoted, 1},
        {"folder's security unreadable", std::nullopt, std::nullopt, platform::error::kAccessDenied, 0, std::nullopt,
         "Error", kQuoted, 1},
        {"own account unreadable", std::nullopt, std::nullopt, 0, platform::error::kAccessDenied, std::nullopt, "Error",
         kQuoted, 0},
        {"value present: nothing read", usersModify, std::nullopt, 0, 0, kQuoted, kQuoted, "Error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(kFolder);
        // Only a machine-wide value is preset here; the user's key starts out empty.
        Preset(w, c.machine, std::nullopt);
        if (c.folder) w.fs.security[kFolder] = *c.folder;
        if (c.program) w.fs.security[exe] = *c.program;
        // Makes reading the folder's security fail with the given error.
        if (c.folderFails) w.fs.securityFails[kFolder] = c.folderFails;
        // Makes the lookup of the running account fail; in that case no security is read at all.
        w.process.userAccountFails = c.accountFails;

        ASSERT_TRUE(w.Start());

        ExpectRunValues(w, c.machineAfter, c.userAfter);
        // Shows that security is read only while a machine-wide write is still possible.
        EXPECT_EQ(w.fs.securityRead.size(), c.securityReads);
    }
}

// A logon start that is not wanted still gives the unquoted value its quotes
// (that value started it), and writes nothing else.
TEST(ShellRegistration, UnwantedLogonStartQuotesTheUnquotedValue) {
    // Each case uses the "-startup" switch of a logon start; `settings` decides whether the agent
    // then keeps running.
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> settings;
        std::optional<std::string> machine, user;
        // expected
        bool running;
        std::string machineAfter, userAfter;
        std::size_t writes;
    };
    // With the logon start off or no settings file, the agent stops, but an unquoted own value
    // still gets its quotes. A quoted value, a value for another folder and no value at all all
    // make no write.
    const Case cases[] = {
        {"StartUp = 0", kStartUpOff, kUnquoted, std::nullopt, false, kQuoted, "Error", 1},
        {"StartUp = 0, per-user value", kStartUpOff, std::nullopt, kUnquoted, false, "Error", kQuoted, 1},
        {"no settings file", std::nullopt, kUnquoted, std::nullopt, false, kQuoted, "Error", 1},
        {"quoted value stays", kStartUpOff, kQuoted, std::nullopt, false, kQuoted, "Error", 0},
        {"value of another folder", kStartUpOff, kElsewhere, std::nullopt, false, kElsewhere, "Error", 0},
        {"no value: none written", kStartUpOff, std::nullopt, std::nullopt, false, "Error", "Error", 0},
        {"StartUp = 1 runs on and mends", kStartUpOn, kUnquoted, std::nullopt, true, kQuoted, "Error", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(kFolder);
        InstallOtherPrograms(w);
        // Leaving the file out tests the logon start without any settings; in that case the start
        // creates no file, as ShellStartup.Cases shows.
        if (c.settings) w.fs.files[SettingsPath(kFolder)] = World::Text(*c.settings);
        Preset(w, c.machine, c.user);

        // The result must match `running`: only StartUp = 1 keeps the agent going past the load.
        EXPECT_EQ(w.Start("-startup"), c.running);

        ExpectRunValues(w, c.machineAfter, c.userAfter);
        EXPECT_EQ(w.registryApi.set.size(), c.writes);
        // An icon appears only when the agent keeps running, even in cases where the registry was
        // mended.
        EXPECT_EQ(w.trayPlatform.icons.size(), c.running ? 1u : 0u);
    }
}

}  // namespace
