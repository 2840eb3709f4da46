#pragma once
// Bullet's small blocks, kept for reuse. Bullet takes its memory through hooks of its own: two
// bodies that meet anew make a contact algorithm whose arrays come from the heap, and go back
// to it when the two part, so a driving frame would reach the heap now and then. With these
// hooks a freed small block is kept, a few of each size, and a new block of that size is one of
// those; a full set of each size is made when the hooks go in (about 72 KB) and made up again
// once a scene has loaded, so a warm frame takes none.

#include <cstddef>

namespace engine::bullet_heap {

// Puts the hooks in; later calls do nothing. Blocks Bullet took before are freed as usual.
void install();
// Makes up each size's kept blocks to its full set again (once a scene has loaded).
void topUp();
// Blocks taken from the C heap through the hooks since they went in.
long long heapAllocations();
// Blocks handed out again from those kept.
long long keptHandedOut();

// The hooks themselves, for tests.
void* allocate(std::size_t size);
void release(void* block);

}  // namespace engine::bullet_heap
