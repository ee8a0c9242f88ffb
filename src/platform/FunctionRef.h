#pragma once
// A callable lent to a function for the length of one call: a pointer to it
// and one function that calls it. Unlike std::function it copies nothing and
// brings no heap, no manager and no bad_function_call into the program.
// Never keep one beyond the call it was passed to.
#include <memory>
#include <type_traits>
#include <utility>

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
public:
    // A lambda or any other callable object, which must outlive the call.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
                                                std::is_object_v<std::remove_reference_t<F>> &&
                                                std::is_invocable_r_v<R, std::remove_reference_t<F>&, Args...>>>
    FunctionRef(F&& callable) noexcept  // NOLINT(google-explicit-constructor): lambdas pass as they are
        : call_([](Target target, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(target.object))(std::forward<Args>(args)...);
          }) {
        target_.object = const_cast<void*>(static_cast<const void*>(std::addressof(callable)));
    }
    // A function.
    FunctionRef(R (*function)(Args...)) noexcept  // NOLINT(google-explicit-constructor)
        : call_([](Target target, Args... args) -> R { return target.function(std::forward<Args>(args)...); }) {
        target_.function = function;
    }

    R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }

private:
    union Target {
        void* object;
        R (*function)(Args...);
    };
    Target target_;
    R (*call_)(Target, Args...);
};
