#pragma once
// Freed memory blocks of a few sizes, kept to be handed out again so a warm frame need not reach
// the heap: a list per size, at most kMostPerSize blocks each, filled up to its spares on request.
// What the blocks are and where they come from is the owner's affair (Bullet's blocks from
// malloc, timed sequences' frames from operator new); this keeps the lists, under one lock.

#include <array>
#include <cstddef>
#include <mutex>

namespace engine {

template <std::size_t SizeCount>
class KeptBlocks {
public:
    static constexpr int kMostPerSize = 32;

    KeptBlocks(const std::array<std::size_t, SizeCount>& sizes, const std::array<int, SizeCount>& spares)
        : sizes_(sizes), spares_(spares) {}

    // The smallest size that holds `bytes`, or -1 when none does.
    int sizeFor(std::size_t bytes) const {
        for (std::size_t i = 0; i < SizeCount; ++i)
            if (bytes <= sizes_[i]) return static_cast<int>(i);
        return -1;
    }
    // The largest size not above `bytes`, or -1 when none is.
    int largestWithin(std::size_t bytes) const {
        for (std::size_t i = SizeCount; i-- > 0;)
            if (sizes_[i] <= bytes) return static_cast<int>(i);
        return -1;
    }
    std::size_t bytes(int size) const { return sizes_[static_cast<std::size_t>(size)]; }

    // A kept block of that size, or null when none is left.
    void* take(int size) {
        const std::lock_guard lock(guard_);
        List& list = lists_[static_cast<std::size_t>(size)];
        return list.count > 0 ? list.blocks[static_cast<std::size_t>(--list.count)] : nullptr;
    }
    // Keeps the block; false when that size's list is full, and the caller frees it.
    bool keep(int size, void* block) {
        const std::lock_guard lock(guard_);
        List& list = lists_[static_cast<std::size_t>(size)];
        if (list.count == kMostPerSize) return false;
        list.blocks[static_cast<std::size_t>(list.count++)] = block;
        return true;
    }
    // Fills each size's list up to its spares with blocks `make(bytes)` gives.
    template <class Make>
    void topUp(Make make) {
        const std::lock_guard lock(guard_);
        for (std::size_t i = 0; i < SizeCount; ++i) {
            List& list = lists_[i];
            while (list.count < spares_[i]) list.blocks[static_cast<std::size_t>(list.count++)] = make(sizes_[i]);
        }
    }

private:
    struct List {
        std::array<void*, kMostPerSize> blocks{};
        int count = 0;
    };
    const std::array<std::size_t, SizeCount> sizes_;
    const std::array<int, SizeCount> spares_;
    std::array<List, SizeCount> lists_{};
    std::mutex guard_;
};

}  // namespace engine
