#pragma once
// An in-memory file system. Files are written through as they are written,
// so a failure half way leaves what a real disk would hold. Any single
// operation can be made to fail: `failAt` = k fails the k-th operation.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

class FakeFileSystem : public platform::FileSystem {
public:
    std::map<std::string, std::string> files;  // path -> bytes
    std::set<std::string> locked;              // opened by another program without sharing
    std::set<std::string> readOnly;
    std::set<std::string> hidden;
    std::set<std::string> system;
    std::set<std::string> folders;
    std::set<std::string> archive;
    // Files this user may not remove (a file of another user in a folder that
    // Windows virtualises), and names that are links or have another name.
    std::set<std::string> undeletable;
    std::set<std::string> links;
    // Symbolic links (name -> the file they lead to), which opening follows
    // and whose names report the length 0; files with a second hard-linked name.
    std::map<std::string, std::string> symbolicLinks;
    std::set<std::string> secondName;
    // Permission lists set on files; any other file has only what the folder
    // hands down. `permissionFails`: reading or setting a file's list fails
    // with the code.
    std::map<std::string, platform::PermissionList> permissions;
    std::map<std::string, platform::ErrorCode> permissionFails;
    int permissionWrites = 0;
    unsigned paused = 0;            // milliseconds waited for files held by other programs
    std::function<void()> onPause;  // runs at every pause (another program lets go, say)
    // Runs before a file is opened for reading: another program changes it, say.
    std::function<void(const std::string&)> onOpenForRead;
    // Runs before a file is moved over `target`: another program opens it, say.
    std::function<void(const std::string& target)> onReplace;
    // Runs before every operation (another program writes a file, say); it
    // may call the fake's operations, which then do not count.
    std::function<void()> onStep;
    // Files the agent holds: opened to be replaced (readers only may share
    // them) or opened for writing (no one else may write, rename or remove
    // them), with the number of such opens.
    std::map<std::string, int> heldToReplace;
    std::map<std::string, int> openForWriting;
    // Paths whose opening for reading, or whose length, fails with the code.
    std::map<std::string, platform::ErrorCode> openFails;
    std::map<std::string, platform::ErrorCode> lengthFails;

    int failAt = 0;  // 1-based number of the operation that fails; 0: none
    platform::ErrorCode failCode = platform::error::kDiskFull;
    int operations = 0;
    bool removeFailed = false;  // the injected failure hit a Remove
    int openFiles = 0;          // files opened and not yet closed
    std::size_t readBlock = 7;  // small blocks exercise lines split across reads
    // The 32-bit agent's limits on what a line may hold, made small: once a
    // file has given `readLimit` bytes, the next read calls `overLimit`, which
    // throws what a growing string throws (std::bad_alloc, std::length_error).
    std::size_t readLimit = SIZE_MAX;
    std::function<void()> overLimit;

    platform::ErrorCode OpenForRead(const std::string& path, std::unique_ptr<platform::InputFile>& file) override {
        if (auto e = Step()) return e;
        if (onOpenForRead) onOpenForRead(path);
        const std::string& opened = Followed(path);
        if (locked.count(opened)) return platform::error::kSharingViolation;
        if (openFails.count(path)) return openFails.at(path);
        auto it = files.find(opened);
        if (it == files.end() || folders.count(opened)) return platform::error::kFileNotFound;
        file = std::make_unique<Input>(*this, it->second, opened);
        return 0;
    }
    platform::ErrorCode OpenToReplace(const std::string& path, std::unique_ptr<platform::InputFile>& file) override {
        if (auto e = Step()) return e;
        if (onOpenForRead) onOpenForRead(path);
        const std::string& opened = Followed(path);
        if (locked.count(opened) || openForWriting.count(opened)) return platform::error::kSharingViolation;
        if (openFails.count(path)) return openFails.at(path);
        auto it = files.find(opened);
        if (it == files.end() || folders.count(opened)) return platform::error::kFileNotFound;
        file = std::make_unique<Input>(*this, it->second, opened, true);
        return 0;
    }
    // Another program opens the file for writing, sharing nothing, and writes
    // `text` over it; false when the file is locked or the agent holds it.
    bool WriteAsAnotherProgram(const std::string& path, const std::string& text) {
        if (locked.count(path) || heldToReplace.count(path) || openForWriting.count(path)) return false;
        files[path] = text;
        return true;
    }
    platform::ErrorCode CreateNew(const std::string& path, std::unique_ptr<platform::OutputFile>& file) override {
        if (auto e = Step()) return e;
        if (files.count(path) || folders.count(path)) return platform::error::kFileExists;
        files[path].clear();
        permissions.erase(path);  // a new file has what the folder hands down
        file = std::make_unique<Output>(*this, path);
        return 0;
    }
    platform::ErrorCode ReadPermissions(const std::string& path, platform::PermissionList& list) override {
        if (auto e = Step()) return e;
        if (permissionFails.count(path)) return permissionFails.at(path);
        if (!files.count(path)) return platform::error::kFileNotFound;
        list = permissions.count(path) ? permissions.at(path) : platform::PermissionList{true, false, {FolderEntry()}};
        return 0;
    }
    platform::ErrorCode WritePermissions(const std::string& path, const platform::PermissionList& list) override {
        if (auto e = Step()) return e;
        return StorePermissions(path, list);
    }
    // Owners and permission lists of files and folders, as ReadSecurity gives
    // them; any other path that exists is Administrators' with Administrators
    // and SYSTEM in full control and everyone reading, as under Program Files.
    // `securityFails`: reading fails with the code. Not counted as an operation.
    std::map<std::string, platform::Security> security;
    std::map<std::string, platform::ErrorCode> securityFails;
    std::vector<std::string> securityRead;
    platform::ErrorCode ReadSecurity(const std::string& path, platform::Security& result) override {
        securityRead.push_back(path);
        if (securityFails.count(path)) return securityFails.at(path);
        if (security.count(path)) {
            result = security.at(path);
            return 0;
        }
        result = InstalledSecurity();
        return 0;
    }
    static platform::Security InstalledSecurity() {
        return {kAdministratorsAccount,
                {true,
                 false,
                 {Allowed(0x1F01FF, kAdministratorsAccount), Allowed(0x1F01FF, kSystemAccount),
                  Allowed(0x1200A9, kEveryoneAccount)}}};
    }
    // An entry that allows `mask` to `account`, with the flags given.
    static platform::PermissionEntry Allowed(std::uint32_t mask, const platform::AccountId& account,
                                             std::uint8_t flags = 0, std::uint8_t type = 0) {
        const std::size_t size = 8 + account.size();
        platform::PermissionEntry entry{{type, flags, static_cast<std::uint8_t>(size), 0,
                                         static_cast<std::uint8_t>(mask), static_cast<std::uint8_t>(mask >> 8),
                                         static_cast<std::uint8_t>(mask >> 16), static_cast<std::uint8_t>(mask >> 24)}};
        entry.bytes.insert(entry.bytes.end(), account.begin(), account.end());
        return entry;
    }
    static inline const platform::AccountId kAdministratorsAccount = {1,  2, 0, 0, 0,    0, 0, 5,
                                                                      32, 0, 0, 0, 0x20, 2, 0, 0};
    static inline const platform::AccountId kSystemAccount = {1, 1, 0, 0, 0, 0, 0, 5, 18, 0, 0, 0};
    static inline const platform::AccountId kEveryoneAccount = {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};

    // An entry as the folder hands it down: everyone may read (inherited).
    static platform::PermissionEntry FolderEntry() { return Entry(platform::PermissionEntry::kInherited, 0xA9); }
    // An entry of 8 bytes: allowed (type 0), the flags, then a mark that tells entries apart.
    static platform::PermissionEntry Entry(std::uint8_t flags, std::uint8_t mark, std::uint8_t type = 0) {
        return {{type, flags, 8, 0, mark, 0, 0, 0}};
    }
    platform::ErrorCode OverwritePlainFile(const std::string& path,
                                           std::unique_ptr<platform::OutputFile>& file) override {
        if (auto e = Step()) return e;
        if (locked.count(path) || openForWriting.count(path)) return platform::error::kSharingViolation;
        if (!files.count(path) && !folders.count(path)) return platform::error::kFileNotFound;
        if (folders.count(path) || links.count(path) || readOnly.count(path)) return platform::error::kAccessDenied;
        files[path].clear();
        file = std::make_unique<Output>(*this, path);
        return 0;
    }
    platform::ErrorCode Attributes(const std::string& path, std::uint32_t& attributes) override {
        using namespace platform::attribute;
        if (auto e = Step()) return e;
        if (!files.count(path) && !folders.count(path)) return platform::error::kFileNotFound;
        attributes = (readOnly.count(path) ? kReadOnly : 0) | (hidden.count(path) ? kHidden : 0) |
                     (system.count(path) ? kSystem : 0) | (folders.count(path) ? kDirectory : 0) |
                     (archive.count(path) ? kArchive : 0);
        if (!attributes) attributes = kNormal;
        return 0;
    }
    platform::ErrorCode SetAttributes(const std::string& path, std::uint32_t attributes) override {
        if (auto e = Step()) return e;
        return ApplyAttributes(path, attributes);
    }
    platform::ErrorCode Length(const std::string& path, std::uint64_t& length) override {
        if (auto e = Step()) return e;
        if (lengthFails.count(path)) return lengthFails.at(path);
        if (symbolicLinks.count(path)) {
            length = 0;  // the link's own
            return 0;
        }
        auto it = files.find(path);
        if (it == files.end()) return platform::error::kFileNotFound;
        length = it->second.size();
        return 0;
    }
    platform::ErrorCode Replace(const std::string& source, const std::string& target) override {
        if (auto e = Step()) return e;
        if (onReplace) onReplace(target);
        for (const auto* open : {&heldToReplace, &openForWriting})
            if (open->count(source) || open->count(target)) return platform::error::kSharingViolation;
        return Rename(source, target, true);
    }
    platform::ErrorCode Remove(const std::string& path) override {
        if (auto e = Step()) {
            removeFailed = true;
            return e;
        }
        if (locked.count(path) || heldToReplace.count(path) || openForWriting.count(path))
            return platform::error::kSharingViolation;
        if (readOnly.count(path) || folders.count(path) || undeletable.count(path))
            return platform::error::kAccessDenied;
        for (auto* set : {&hidden, &system, &archive}) set->erase(path);
        permissions.erase(path);
        return files.erase(path) ? 0 : platform::error::kFileNotFound;
    }
    void Pause(unsigned milliseconds) override {
        paused += milliseconds;
        if (onPause) onPause();
    }
    platform::ErrorCode FindNormalFile(const std::string& path, std::string& storedName) override {
        for (const auto& [name, content] : files) {
            if (!SameText(name, path) || hidden.count(name)) continue;
            storedName = name.substr(name.find_last_of('\\') + 1);
            return platform::error::kSuccess;
        }
        return platform::error::kFileNotFound;
    }

private:
    static bool SameText(const std::string& a, const std::string& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
    platform::ErrorCode Step() {
        if (onStep && !inStep) {
            inStep = true;
            const int counted = operations;
            onStep();
            operations = counted;
            inStep = false;
        }
        return ++operations == failAt ? failCode : 0;
    }
    bool inStep = false;

    // The file that a name leads to.
    const std::string& Followed(const std::string& path) const {
        auto link = symbolicLinks.find(path);
        return link == symbolicLinks.end() ? path : link->second;
    }

    platform::ErrorCode ApplyAttributes(const std::string& path, std::uint32_t attributes) {
        using namespace platform::attribute;
        if (!files.count(path) && !folders.count(path)) return platform::error::kFileNotFound;
        for (auto [set, bit] :
             {std::pair{&readOnly, kReadOnly}, {&hidden, kHidden}, {&system, kSystem}, {&archive, kArchive}}) {
            if (attributes & bit)
                set->insert(path);
            else
                set->erase(path);
        }
        return 0;
    }
    // As Windows does: an unprotected list gets the folder's entries after its own.
    platform::ErrorCode StorePermissions(const std::string& path, const platform::PermissionList& list) {
        if (permissionFails.count(path)) return permissionFails.at(path);
        if (!files.count(path)) return platform::error::kFileNotFound;
        ++permissionWrites;
        auto& stored = permissions[path] = list;
        if (list.present && !list.isProtected) stored.entries.push_back(FolderEntry());
        return 0;
    }

    static void Release(std::map<std::string, int>& open, const std::string& path) {
        if (--open[path] == 0) open.erase(path);
    }

    // A rename: the target has the source's content, attributes and permissions.
    platform::ErrorCode Rename(const std::string& source, const std::string& target, bool replace) {
        if (locked.count(source) || locked.count(target)) return platform::error::kSharingViolation;
        if (readOnly.count(target)) return platform::error::kAccessDenied;
        if (!replace && (files.count(target) || symbolicLinks.count(target))) return platform::error::kFileExists;
        auto it = files.find(source);
        if (it == files.end()) return platform::error::kFileNotFound;
        files[target] = it->second;
        files.erase(source);
        if (auto p = permissions.extract(source))
            permissions[target] = std::move(p.mapped());
        else
            permissions.erase(target);
        symbolicLinks.erase(target);  // a link of that name is replaced, not followed
        symbolicLinks.erase(target);  // a link of that name is replaced, not followed
        for (auto* set : {&readOnly, &hidden, &system, &archive}) {
            if (set->erase(source))
                set->insert(target);
            else
                set->erase(target);
        }
        return 0;
    }

    struct Input : platform::InputFile {
        // `path`: the file opened; `held`: opened to be replaced, so that no one else may write it.
        Input(FakeFileSystem& fs, std::string content, std::string path, bool held = false)
            : fs(fs), content(std::move(content)), held(held ? path : std::string()), path(std::move(path)) {
            ++fs.openFiles;
            if (!this->held.empty()) ++fs.heldToReplace[this->held];
        }
        platform::ErrorCode Describe(platform::FileFacts& facts) override {
            if (auto e = fs.Step()) return e;
            facts.length = content.size();
            facts.names = fs.secondName.count(path) ? 2 : 1;
            facts.finalPath = path;
            return 0;
        }
        ~Input() override {
            --fs.openFiles;
            if (!held.empty()) Release(fs.heldToReplace, held);
        }
        platform::ErrorCode Read(char* buffer, std::size_t size, std::size_t& read) override {
            if (auto e = fs.Step()) return e;
            if (pos >= fs.readLimit && fs.overLimit) fs.overLimit();
            read = std::min({size, fs.readBlock, content.size() - pos});
            std::memcpy(buffer, content.data() + pos, read);
            pos += read;
            return 0;
        }
        FakeFileSystem& fs;
        std::string content;
        std::string held;
        std::string path;
        std::size_t pos = 0;
    };
    struct Output : platform::OutputFile {
        Output(FakeFileSystem& fs, std::string path) : fs(fs), path(std::move(path)) {
            ++fs.openFiles;
            ++fs.openForWriting[this->path];
        }
        ~Output() override {
            if (!closed) Closed();
        }
        void Closed() {
            --fs.openFiles;
            Release(fs.openForWriting, path);
            closed = true;
        }
        platform::ErrorCode Write(const char* data, std::size_t size) override {
            if (auto e = fs.Step()) return e;
            fs.files[path].append(data, size);
            return 0;
        }
        platform::ErrorCode Flush() override { return fs.Step(); }
        platform::ErrorCode Close() override {
            if (auto e = fs.Step()) return e;
            if (!closed) Closed();
            return 0;
        }
        platform::ErrorCode SetAttributes(std::uint32_t attributes) override {
            if (auto e = fs.Step()) return e;
            return fs.ApplyAttributes(path, attributes);
        }
        platform::ErrorCode WritePermissions(const platform::PermissionList& list) override {
            if (auto e = fs.Step()) return e;
            return fs.StorePermissions(path, list);
        }
        // As Windows does: the held target is closed first; a target that
        // anyone else has open is not replaced.
        platform::ErrorCode MoveOver(const std::string& target, std::unique_ptr<platform::InputFile> held) override {
            if (auto e = fs.Step()) return e;
            const bool replace = held != nullptr;
            held.reset();
            if (fs.onReplace) fs.onReplace(target);
            if (fs.heldToReplace.count(target) || fs.openForWriting.count(target))
                return platform::error::kSharingViolation;
            if (const auto code = fs.Rename(path, target, replace)) return code;
            Release(fs.openForWriting, path);
            path = target;
            ++fs.openForWriting[path];
            Closed();
            return 0;
        }
        FakeFileSystem& fs;
        std::string path;
        bool closed = false;
    };
};
