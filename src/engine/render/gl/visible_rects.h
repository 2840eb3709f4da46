#pragma once
// What is left of a picture where opaque rects lie over it, as few rects: the picture cut into
// bands at the rects' top and bottom edges, and in each band the runs no rect covers.

#include <span>
#include <vector>

#include "platform/math.h"

namespace engine::gl {

struct PixelBox {
    glm::ivec2 min{0};  // pixels; max is past the last pixel
    glm::ivec2 max{0};
    bool operator==(const PixelBox&) const = default;
};

// The parts of a picture of `size` that none of `covered` hides go into `visible` (cleared
// first): together they cover each such pixel once, and no hidden one. Covered rects may reach
// past the picture and overlap each other; at most `kMostCovered` of them are taken.
void visibleRects(glm::ivec2 size, std::span<const PixelBox> covered, std::vector<PixelBox>& visible);

inline constexpr std::size_t kMostCovered = 16;
// Enough room in `visible` for any `kMostCovered` rects, so a frame need not allocate.
inline constexpr std::size_t kMostVisibleRects = (2 * kMostCovered + 1) * (kMostCovered + 1);

}  // namespace engine::gl
