/*
 * Gives an added object an id of slot index and generation, and retires that id on removal before
 * the slot becomes free for reuse.
 */
#include "engine/core/object_table.h"

#include <cassert>

namespace engine {

ObjectTable::ObjectTable() {
    slots_.resize(1);  // index 0 is the null id
    slots_.reserve(1024);
    free_.reserve(1024);
}

ObjectId ObjectTable::add(GameObject& object) {
    std::uint32_t index;
    // The slot freed last is reused first: after id {5, 1} is removed, the slot returns as {5, 2}.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = &object;
    return {index, slots_[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    assert(find(id) && "an object leaves the table once");
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // wrapped: 0 never names a live slot
    free_.push_back(id.index);
}

}  // namespace engine
