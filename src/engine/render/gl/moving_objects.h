#pragma once
// Which of a frame's objects moved since the frame before: each is noted in the order the scene
// walks them, against the same place in the last frame's list, so nothing is looked up and
// nothing allocated once the lists have grown to the scene's size. An object added or removed
// shifts the ones after it, which then count as moved for that one frame.

#include <cstdint>
#include <vector>

namespace engine::gl {

class MovingObjects {
public:
    void reserve(std::size_t objects);
    void beginFrame();
    // Whether `object` (of transform change count `changeCount`) moved since the last frame; a
    // new one has.
    bool moved(const void* object, std::uint64_t changeCount);

private:
    struct Seen {
        const void* object;
        std::uint64_t changeCount;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> previous_;
    std::vector<Seen> current_;
};

}  // namespace engine::gl
