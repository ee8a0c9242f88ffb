// The C++ library's own failures, thrown as this program throws them.
//
// libstdc++ throws std::length_error, std::out_of_range and their kin from
// one object file whose exception classes carry a reference-counted string;
// linking it drags that whole second string implementation into the program
// (some 60 KB of a 260 KB program). Defining its throw functions here keeps
// it out. Running out of room for a string or an array is reported as
// running out of memory, which is what it means for this program; the rest
// keep the library's own text.
#include <bits/functexcept.h>

#include <cstdarg>
#include <exception>
#include <new>
#include <typeinfo>

namespace {

class LibraryFailure final : public std::exception {
public:
    explicit LibraryFailure(const char* text) : text_(text) {}
    const char* what() const noexcept override { return text_; }

private:
    const char* text_;  // the library's own literal
};

}  // namespace

namespace std {

void __throw_bad_exception() { throw std::bad_exception(); }
void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_bad_cast() { throw std::bad_cast(); }
void __throw_bad_typeid() { throw std::bad_typeid(); }
void __throw_length_error(const char*) { throw std::bad_alloc(); }
void __throw_logic_error(const char* text) { throw LibraryFailure(text); }
void __throw_domain_error(const char* text) { throw LibraryFailure(text); }
void __throw_invalid_argument(const char* text) { throw LibraryFailure(text); }
void __throw_out_of_range(const char* text) { throw LibraryFailure(text); }
// The text without its numbers; a format that starts with the function's
// name as "%s" gives that name.
void __throw_out_of_range_fmt(const char* format, ...) {
    const char* text = format;
    if (format[0] == '%' && format[1] == 's') {
        va_list arguments;
        va_start(arguments, format);
        text = va_arg(arguments, const char*);
        va_end(arguments);
    }
    throw LibraryFailure(text);
}
void __throw_runtime_error(const char* text) { throw LibraryFailure(text); }
void __throw_range_error(const char* text) { throw LibraryFailure(text); }
void __throw_overflow_error(const char* text) { throw LibraryFailure(text); }
void __throw_underflow_error(const char* text) { throw LibraryFailure(text); }

}  // namespace std
