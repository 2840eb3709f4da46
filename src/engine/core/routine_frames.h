#pragma once
// Where timed sequences keep their coroutine frames. A routine's frame is taken when the routine
// is called and given back when it ends; frames given back are kept, a few of each size, and
// every size is topped up when a scene has loaded, so a routine started in a warm frame (the
// rain coming on at dusk) takes nothing from the heap. Frames larger than the largest size come
// from the heap as usual (operator new).

#include <cstddef>

namespace engine::routine_frames {

// A frame of at least `size` bytes.
void* take(std::size_t size);
// A frame `take(size)` handed out, given back.
void give(void* frame, std::size_t size) noexcept;
// Fills every size's spare list (called once a scene has loaded).
void topUp();

}  // namespace engine::routine_frames
