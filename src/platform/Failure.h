#pragma once
// A failure that is passed on to the caller: a Windows system error number
// and a description that names the file or key and the cause.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// A Windows system error code; 0 means success. Every call of a port that
// can fail gives one back, and none may be dropped unread.
using ErrorCode = std::uint32_t;

namespace error {
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
inline constexpr ErrorCode kPathNotFound = 3;       // ERROR_PATH_NOT_FOUND
inline constexpr ErrorCode kAccessDenied = 5;       // ERROR_ACCESS_DENIED
inline constexpr ErrorCode kNotEnoughMemory = 8;    // ERROR_NOT_ENOUGH_MEMORY
inline constexpr ErrorCode kSharingViolation = 32;  // ERROR_SHARING_VIOLATION
inline constexpr ErrorCode kLockViolation = 33;     // ERROR_LOCK_VIOLATION
inline constexpr ErrorCode kHandleEof = 38;         // ERROR_HANDLE_EOF
inline constexpr ErrorCode kNotSupported = 50;      // ERROR_NOT_SUPPORTED
inline constexpr ErrorCode kFileExists = 80;        // ERROR_FILE_EXISTS
inline constexpr ErrorCode kWriteFault = 29;        // ERROR_WRITE_FAULT
inline constexpr ErrorCode kReadFault = 30;         // ERROR_READ_FAULT
inline constexpr ErrorCode kDiskFull = 112;         // ERROR_DISK_FULL
inline constexpr ErrorCode kInvalidName = 123;      // ERROR_INVALID_NAME
inline constexpr ErrorCode kProcNotFound = 127;     // ERROR_PROC_NOT_FOUND
inline constexpr ErrorCode kMoreData = 234;         // ERROR_MORE_DATA
inline constexpr ErrorCode kNotFound = 1168;        // ERROR_NOT_FOUND
}  // namespace error

// Short English text for an error code, used inside failure descriptions.
std::string DescribeError(ErrorCode code);

// Derived from std::exception, not std::runtime_error: the latter's string
// would link a second, reference-counted string implementation into the program.
class Failure : public std::exception {
public:
    Failure(ErrorCode number, std::string description) : description_(std::move(description)), number_(number) {}
    const char* what() const noexcept override { return description_.c_str(); }
    ErrorCode Number() const { return number_; }
    const std::string& Description() const { return description_; }

    // The failures that name a file, each kind built one way:
    // Cannot <what> "<path>": <cause>. The cause is the error's own text
    // unless one is given.
    static Failure CannotRead(ErrorCode code, std::string_view path);
    static Failure CannotCreate(ErrorCode code, std::string_view path);
    static Failure CannotWrite(ErrorCode code, std::string_view path);
    static Failure CannotReplace(ErrorCode code, std::string_view path);
    static Failure CannotStart(ErrorCode code, std::string_view path);
    // Cannot rewrite line <number> of "<path>": <cause>.
    static Failure CannotRewriteLine(ErrorCode code, long long lineNumber, std::string_view path,
                                     std::string_view cause = {});

private:
    std::string description_;
    ErrorCode number_;
};

}  // namespace platform
