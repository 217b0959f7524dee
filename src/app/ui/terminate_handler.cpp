// Replaces libstdc++'s default terminate handler. That one prints the uncaught exception's
// demangled type to stderr, which a GUI program does not have, and drags the demangler and a
// printf implementation (about 60 KB) into the executable. Ending the same way without the
// message keeps the program small. Linked as an object of the executable, so it is found
// before the library's own definition.
#include <cstdlib>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif
