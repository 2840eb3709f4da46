#include "engine/physics/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/kept_blocks.h"

namespace engine::bullet_heap {

namespace {

// Bullet asks for what it needs plus a pointer and an alignment's worth: a contact algorithm's
// arrays fall in these sizes (a compound's walk of its children reserves 64 pointers; a pair
// list that doubles past 32 pairs takes 2 KB), the shapes and pools made at load mostly above
// them. Every list starts full, and is filled again once a scene has loaded: building a world
// takes many of the small blocks, and its first new pairs in play must still find some.
KeptBlocks<7>& kept() {
    static KeptBlocks<7> blocks({32, 64, 128, 256, 512, 1024, 2048}, {32, 32, 32, 32, 32, 32, 4});
    return blocks;
}

std::atomic<long long> fromHeap{0};
std::atomic<long long> fromKept{0};
std::once_flag installed;

// The kept size a freed block can serve: the largest not above what it holds, if the block is
// not much larger than that.
int sizeOf(void* block) {
    const std::size_t usable = malloc_usable_size(block);
    const int size = kept().largestWithin(usable);
    return size >= 0 && usable < 2 * kept().bytes(size) ? size : -1;
}

}  // namespace

void* allocate(std::size_t size) {
    const int index = kept().sizeFor(size);
    if (index >= 0)
        if (void* block = kept().take(index)) {
            fromKept.fetch_add(1, std::memory_order_relaxed);
            return block;
        }
    fromHeap.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(index >= 0 ? kept().bytes(index) : size);
}

void release(void* block) {
    if (!block) return;
    const int index = sizeOf(block);
    if (index < 0 || !kept().keep(index, block)) std::free(block);
}

void install() {
    std::call_once(installed, [] {
        topUp();
        btAlignedAllocSetCustom(allocate, release);
    });
}

void topUp() {
    kept().topUp([](std::size_t bytes) { return std::malloc(bytes); });
}

long long heapAllocations() { return fromHeap.load(std::memory_order_relaxed); }
long long keptHandedOut() { return fromKept.load(std::memory_order_relaxed); }

}  // namespace engine::bullet_heap
