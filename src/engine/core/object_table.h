#pragma once
// The table behind ObjectId: a slot per live object, with a generation bumped when the slot is
// freed, so an old id never finds a newer object. Freed slots are reused, so the table stays
// as large as the most objects alive at once.

#include <cstdint>
#include <vector>

#include "platform/object_id.h"

namespace engine {

class ObjectTable {
public:
    ObjectTable();
    ObjectId add(GameObject& object);
    void remove(ObjectId id);
    GameObject* find(ObjectId id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    std::size_t liveCount() const { return slots_.size() - 1 - free_.size(); }

private:
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
