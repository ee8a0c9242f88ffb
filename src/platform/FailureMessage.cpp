/*
 * Maps the exception being handled to a Failure. It also keeps the registered failure boxes in one
 * pointer, where each FailureBoxes saves the boxes before it and restores them when it ends.
 */
#include "platform/FailureMessage.h"

#include <exception>
#include <new>
#include <utility>

namespace platform {

Failure FailureOfCurrentException() {
    try {
        // Rethrowing lets the catch clauses below sort the exception by type.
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

namespace {

platform::MessageBoxes* g_failureBoxes = nullptr;

}  // namespace

// Because the destructor restores `previous_`, these objects must end in the reverse order of
// their construction.
FailureBoxes::FailureBoxes(platform::MessageBoxes& boxes) : previous_(std::exchange(g_failureBoxes, &boxes)) {}

FailureBoxes::~FailureBoxes() { g_failureBoxes = previous_; }

bool FailureBoxes::Registered() { return g_failureBoxes != nullptr; }

bool FailureBoxes::Show(const std::string& text) {
    if (!Registered()) return false;
    g_failureBoxes->ShowError(text, platform::kApplicationTitle, platform::kNoOwner);
    return true;
}
