/*
 * Tests whether a stdio stream is a terminal and sets binary mode: Windows uses its runtime calls,
 * elsewhere isatty answers and binary mode does nothing.
 */
#include "platform/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace rokkel {

#ifdef _WIN32

bool isTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

void setBinaryMode(std::FILE* stream) {
    _setmode(_fileno(stream), _O_BINARY);
}

#else

bool isTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

void setBinaryMode(std::FILE*) {}

#endif

}  // namespace rokkel
