/*
 * Counts the heap bytes held through the global operator new and delete, and reads the resident
 * set size. Every replaced new form goes through countedAllocate, which puts the request size in a
 * header before the returned block, adds it to the running total and raises the peak. Every
 * replaced delete form goes through countedFree, which reads that header back to subtract the same
 * size. The exported functions only read or reset the two shared counters.
 */
#include "memoryuse.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace rokkel::bench {

namespace {

// Bytes handed out and not yet freed; relaxed atomics keep the total exact across threads but
// order nothing else.
std::atomic<std::size_t> inUse{0};
// Highest value inUse reached since the last resetHeapPeak.
std::atomic<std::size_t> peak{0};

// Each block carries its size in front, kept to the alignment plain new promises.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Returns nullptr on failure, leaving both counters untouched; the caller decides whether to
// throw.
void* countedAllocate(std::size_t size) noexcept {
    void* raw = std::malloc(size + kHeader);
    if (raw == nullptr) return nullptr;
    *static_cast<std::size_t*>(raw) = size;
    const std::size_t now = inUse.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t highest = peak.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads highest, so the loop ends once the peak is at least
    // now, including when another thread raised it further.
    while (now > highest && !peak.compare_exchange_weak(highest, now, std::memory_order_relaxed)) {
    }
    return static_cast<char*>(raw) + kHeader;
}

// The block must come from countedAllocate, since its size is read from the header just before it.
void countedFree(void* block) noexcept {
    if (block == nullptr) return;
    void* raw = static_cast<char*>(block) - kHeader;
    inUse.fetch_sub(*static_cast<std::size_t*>(raw), std::memory_order_relaxed);
    std::free(raw);
}

void* allocateOrThrow(std::size_t size) {
    if (void* block = countedAllocate(size)) return block;
    throw std::bad_alloc();
}

}  // namespace

std::size_t heapBytesInUse() {
    return inUse.load(std::memory_order_relaxed);
}
std::size_t heapPeakBytes() {
    return peak.load(std::memory_order_relaxed);
}
// Sets the peak to the current use, so a later heapPeakBytes() minus the use at reset gives the
// growth in between.
void resetHeapPeak() {
    peak.store(inUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

std::optional<std::size_t> residentBytes() {
#if defined(__linux__)
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return std::nullopt;
    unsigned long long size = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(statm, "%llu %llu", &size, &resident);
    std::fclose(statm);
    if (read != 2) return std::nullopt;
    // The second statm field counts resident pages: for example 2,500 pages of 4,096 bytes give
    // 10,240,000 bytes.
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#else
    return std::nullopt;
#endif
}

}  // namespace rokkel::bench

// The replaceable forms that plain and array new use; the over-aligned ones stay the library's own, which
// pair with their own deletes.
void* operator new(std::size_t size) {
    return rokkel::bench::allocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return rokkel::bench::allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return rokkel::bench::countedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return rokkel::bench::countedAllocate(size);
}
void operator delete(void* block) noexcept {
    rokkel::bench::countedFree(block);
}
void operator delete[](void* block) noexcept {
    rokkel::bench::countedFree(block);
}
// The sized forms ignore the passed size and trust the header, like the unsized ones.
void operator delete(void* block, std::size_t) noexcept {
    rokkel::bench::countedFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    rokkel::bench::countedFree(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    rokkel::bench::countedFree(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    rokkel::bench::countedFree(block);
}
