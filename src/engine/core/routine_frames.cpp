#include "engine/core/routine_frames.h"

#include <new>

#include "engine/core/kept_blocks.h"

namespace engine::routine_frames {

namespace {

// A routine's frame holds its promise, its locals and what its waits keep: tens to a few
// hundred bytes. Eight of each size may start in a warm frame without the heap.
KeptBlocks<5>& kept() {
    static KeptBlocks<5> frames({64, 128, 256, 512, 1024}, {8, 8, 8, 8, 8});
    return frames;
}

}  // namespace

void* take(std::size_t size) {
    const int kind = kept().sizeFor(size);
    if (kind < 0) return ::operator new(size);
    if (void* frame = kept().take(kind)) return frame;
    return ::operator new(kept().bytes(kind));
}

void give(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const int kind = kept().sizeFor(size);
    if (kind < 0 || !kept().keep(kind, frame)) ::operator delete(frame);
}

void topUp() {
    kept().topUp([](std::size_t bytes) { return ::operator new(bytes); });
}

}  // namespace engine::routine_frames
