#pragma once
// A failure that is passed on to the caller: a Windows system error number
// and a description that names the file or key and the cause.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// A Windows system error code; 0 means success.
using ErrorCode = std::uint32_t;

namespace error {
inline constexpr ErrorCode kSuccess = 0;
inline constexpr ErrorCode kFileNotFound = 2;      // ERROR_FILE_NOT_FOUND
inline constexpr ErrorCode kPathNotFound = 3;      // ERROR_PATH_NOT_FOUND
inline constexpr ErrorCode kAccessDenied = 5;      // ERROR_ACCESS_DENIED
inline constexpr ErrorCode kNotEnoughMemory = 8;   // ERROR_NOT_ENOUGH_MEMORY
inline constexpr ErrorCode kSharingViolation = 32; // ERROR_SHARING_VIOLATION
inline constexpr ErrorCode kLockViolation = 33;    // ERROR_LOCK_VIOLATION
inline constexpr ErrorCode kHandleEof = 38;        // ERROR_HANDLE_EOF
inline constexpr ErrorCode kWriteFault = 29;       // ERROR_WRITE_FAULT
inline constexpr ErrorCode kReadFault = 30;        // ERROR_READ_FAULT
inline constexpr ErrorCode kDiskFull = 112;        // ERROR_DISK_FULL
inline constexpr ErrorCode kInvalidName = 123;     // ERROR_INVALID_NAME
}  // namespace error

// Short English text for an error code, used inside failure descriptions.
std::string DescribeError(ErrorCode code);

class Failure : public std::runtime_error {
public:
    Failure(ErrorCode number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    ErrorCode Number() const { return number_; }
    std::string Description() const { return what(); }

private:
    ErrorCode number_;
};

}  // namespace platform
