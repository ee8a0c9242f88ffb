/*
 * Turns system error codes into short English causes, and builds the failures that name a file
 * from one template: Cannot <what> "<path>": <cause>. Each named constructor passes only its verb
 * to Cannot, which fills in the path and the cause.
 */
#include "platform/Failure.h"

namespace platform {

std::string DescribeError(ErrorCode code) {
    switch (code) {
    case error::kSuccess: return "no error";
    case error::kFileNotFound: return "the file does not exist";
    case error::kPathNotFound: return "the folder does not exist";
    case error::kAccessDenied: return "access is denied (the file or folder is read-only or protected)";
    case error::kNotEnoughMemory: return "there is not enough memory";
    case error::kSharingViolation: return "the file is being used by another program";
    case error::kLockViolation: return "another program has locked a part of the file";
    case error::kHandleEof: return "the file ends before the line";
    case error::kFileExists: return "a file of that name is in the way";
    case error::kWriteFault: return "the file cannot be written";
    case error::kReadFault: return "the file cannot be read";
    case error::kDiskFull: return "there is not enough space on the disk";
    case error::kInvalidName: return "the name is not a valid file name";
    // Any code without its own text, such as kNotFound (1168), reads "system error 1168".
    default: return std::string("system error ").append(std::to_string(code));
    }
}

namespace {

// An empty `cause` means the code's own text from DescribeError. For example, CannotRead(32,
// "a.ini") gives: Cannot read "a.ini": the file is being used by another program.
Failure Cannot(std::string_view what, ErrorCode code, std::string_view path, std::string_view cause = {}) {
    std::string description = "Cannot ";
    description.append(what).append(" \"").append(path).append("\": ");
    description.append(cause.empty() ? DescribeError(code) : std::string(cause)).append(".");
    return Failure(code, description);
}

}  // namespace

Failure Failure::CannotRead(ErrorCode code, std::string_view path) { return Cannot("read", code, path); }
Failure Failure::CannotCreate(ErrorCode code, std::string_view path) { return Cannot("create", code, path); }
Failure Failure::CannotWrite(ErrorCode code, std::string_view path) { return Cannot("write", code, path); }
Failure Failure::CannotReplace(ErrorCode code, std::string_view path) { return Cannot("replace", code, path); }
Failure Failure::CannotStart(ErrorCode code, std::string_view path) { return Cannot("start", code, path); }

Failure Failure::CannotRewriteLine(ErrorCode code, long long lineNumber, std::string_view path,
                                   std::string_view cause) {
    std::string what = "rewrite line ";
    what.append(std::to_string(lineNumber)).append(" of");
    return Cannot(what, code, path, cause);
}

}  // namespace platform
