#include "engine/physics/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <malloc.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace engine::bullet_heap {

namespace {

// Bullet asks for what it needs plus a pointer and an alignment's worth: a contact algorithm's
// arrays fall in these sizes (a compound's walk of its children reserves 64 pointers), the
// shapes and pools made at load mostly above them.
constexpr std::array<std::size_t, 6> kSizes{32, 64, 128, 256, 512, 1024};
constexpr int kKeptPerSize = 32;
// Every kept list starts full: a small world's first pairs come from these, and on a 32-bit
// phone more of the world's own small objects fall into the smallest sizes at its making.
constexpr int kSparePerSize = kKeptPerSize;

struct Kept {
    std::array<void*, kKeptPerSize> blocks{};
    int count = 0;
};

std::mutex guard;
std::array<Kept, kSizes.size()> kept;
std::atomic<long long> fromHeap{0};
std::atomic<long long> fromKept{0};
std::once_flag installed;

// The smallest kept size that holds `size`, or -1.
int sizeFor(std::size_t size) {
    for (std::size_t i = 0; i < kSizes.size(); ++i)
        if (size <= kSizes[i]) return static_cast<int>(i);
    return -1;
}

// The kept size a freed block can serve: the largest not above what it holds, if the block is
// not much larger than that.
int sizeOf(void* block) {
    const std::size_t usable = malloc_usable_size(block);
    for (std::size_t i = kSizes.size(); i-- > 0;)
        if (kSizes[i] <= usable) return usable < 2 * kSizes[i] ? static_cast<int>(i) : -1;
    return -1;
}

}  // namespace

void* allocate(std::size_t size) {
    const int index = sizeFor(size);
    if (index >= 0) {
        const std::lock_guard lock(guard);
        Kept& same = kept[static_cast<std::size_t>(index)];
        if (same.count > 0) {
            fromKept.fetch_add(1, std::memory_order_relaxed);
            return same.blocks[static_cast<std::size_t>(--same.count)];
        }
    }
    fromHeap.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(index >= 0 ? kSizes[static_cast<std::size_t>(index)] : size);
}

void release(void* block) {
    if (!block) return;
    const int index = sizeOf(block);
    if (index >= 0) {
        const std::lock_guard lock(guard);
        Kept& same = kept[static_cast<std::size_t>(index)];
        if (same.count < kKeptPerSize) {
            same.blocks[static_cast<std::size_t>(same.count++)] = block;
            return;
        }
    }
    std::free(block);
}

void install() {
    std::call_once(installed, [] {
        for (std::size_t i = 0; i < kSizes.size(); ++i)
            for (int spare = 0; spare < kSparePerSize; ++spare) release(std::malloc(kSizes[i]));
        btAlignedAllocSetCustom(allocate, release);
    });
}

long long heapAllocations() { return fromHeap.load(std::memory_order_relaxed); }
long long keptHandedOut() { return fromKept.load(std::memory_order_relaxed); }

}  // namespace engine::bullet_heap
