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
    case error::kWriteFault: return "the file cannot be written";
    case error::kReadFault: return "the file cannot be read";
    case error::kDiskFull: return "there is not enough space on the disk";
    case error::kInvalidName: return "the name is not a valid file name";
    default: return "system error " + std::to_string(code);
    }
}

}  // namespace platform
