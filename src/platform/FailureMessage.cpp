#include "platform/FailureMessage.h"

#include <exception>
#include <new>

namespace platform {

Failure FailureOfCurrentException() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return Failure(error::kNotEnoughMemory, DescribeError(error::kNotEnoughMemory));
    } catch (const std::exception& failure) {
        return Failure(error::kInternalError, failure.what());
    } catch (...) {
        return Failure(error::kInternalError, "an unexpected failure");
    }
}

}  // namespace platform
