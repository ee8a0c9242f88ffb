// std::terminate without a message: the agent is a GUI program without a
// console, so libstdc++'s default handler would print to nowhere, and it
// links its demangler and the printf family, some 70 KB of the executable.
// Exceptions are caught in WinMain; this only runs if one escapes a noexcept
// function, and then it ends the process as the default handler does.
#include <cstdlib>

namespace __gnu_cxx {

// The name is libstdc++'s own: defining it replaces the library's handler.
void __verbose_terminate_handler() { std::abort(); }  // NOLINT(bugprone-reserved-identifier)

}  // namespace __gnu_cxx
