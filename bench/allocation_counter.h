#pragma once
// Counts heap allocations through a replacement of the global operator new, so a benchmark can
// show that a warm frame or a read allocates nothing. Include it in one file of each benchmark
// program.

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> allocations{0};

// GCC takes the malloc/free inside these replacements for a mismatch with new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size != 0 ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
