#pragma once

#include <cstddef>
#include <optional>

// How much memory the program holds, for benchmarks that report what a table costs to keep open.
// memoryuse.cpp replaces the global operator new and delete with counting ones, so add it only to
// benchmark programs, never to the core or to tests.
namespace rokkel::bench {

// Bytes the program has asked for through operator new and not yet given back.
std::size_t heapBytesInUse();
// The most heapBytesInUse() has been since the last resetHeapPeak().
std::size_t heapPeakBytes();
void resetHeapPeak();

// The process's resident set size, where the platform tells it (Linux); nothing elsewhere.
std::optional<std::size_t> residentBytes();

}  // namespace rokkel::bench
