/*
 * Compares each object and its change count with the last frame's entry at the same index, so
 * beginFrame must come before a frame's first moved.
 */
#include "engine/render/gl/moving_objects.h"

#include <utility>

namespace engine::gl {

void MovingObjects::reserve(std::size_t objects) {
    previous_.reserve(objects);
    current_.reserve(objects);
}

void MovingObjects::beginFrame() {
    std::swap(previous_, current_);
    current_.clear();
}

bool MovingObjects::moved(const void* object, std::uint64_t changeCount) {
    const Seen seen{object, changeCount};
    const std::size_t at = current_.size();
    current_.push_back(seen);
    return at >= previous_.size() || !(previous_[at] == seen);
}

}  // namespace engine::gl
