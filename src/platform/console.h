#pragma once

#include <cstdio>

namespace rokkel {

// Whether the stream goes to a terminal (not a file or a pipe).
bool isTerminal(std::FILE* stream);

// Makes the stream pass bytes as they are (no line-end translation where the platform has one).
void setBinaryMode(std::FILE* stream);

}  // namespace rokkel
