// Linked as DURAgent.exe is, through cmake/eh-frame-gc.py: an exception thrown
// in a template function passes through an inline one (GCC gives each its own
// unwind entry, .eh_frame$NAME, which that link keeps one by one), runs the
// destructors on its way and is caught in main. Exit code 0 when all of that
// happened; an unwind entry lost would end the program in std::terminate.
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

int g_destroyed = 0;

struct Counted {
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { ++g_destroyed; }
};

}  // namespace

template <class Number>
[[gnu::noipa]] Number ThrowUnlessZero(Number value) {
    const Counted counted;
    if (value != 0) throw std::runtime_error("thrown for " + std::to_string(value));
    return value;
}

[[gnu::noipa]] inline int Through(int value) {
    const Counted counted;
    return ThrowUnlessZero(value) + 1;
}

int main(int argc, char**) {
    try {
        Through(argc);  // argc is 1 or more: it throws
    } catch (const std::exception& caught) {
        std::printf("caught \"%s\", %d destructors run\n", caught.what(), g_destroyed);
        return g_destroyed == 2 ? 0 : 1;
    }
    std::printf("nothing was thrown\n");
    return 1;
}
