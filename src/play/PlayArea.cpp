/*
 * Checks the truck's position against the course grid each frame and raises the controller's flag
 * only on the step from inside to outside, which out_ remembers.
 */
#include "play/PlayArea.h"

#include <cmath>
#include <cstddef>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "play/fail_reason.h"

bool PlayAreaMap::contains(Vec3 world) const {
    if (world.y < floor) return false;
    const Vec3 local = glm::inverse(quatFromEuler({0.0f, heading, 0.0f})) * (world - centre);
    // Cells are centred on whole indices: with 5 columns of 4 m, local x 0 gives 2, x 4 gives 3
    // and x -10 gives -0.5, which rounds to -1 and is outside.
    const float fc = local.x / cellSize + static_cast<float>(columns - 1) * 0.5f;
    const float fr = local.z / cellSize + static_cast<float>(rows - 1) * 0.5f;
    const int c = static_cast<int>(std::lround(fc));
    const int r = static_cast<int>(std::lround(fr));
    if (c < 0 || r < 0 || c >= columns || r >= rows) return false;
    return inside[static_cast<std::size_t>(r * columns + c)] != 0;
}

void PlayArea::start() { truck_ = gameObject().scene().findWithTag("Player"); }

void PlayArea::update() {
    if (!map || !truck_) return;
    const bool out = !map->contains(truck_->transform().position());
    if (out && !out_) {
        if (failFlag) *failFlag = true;
        fail_reason::note(FailReason::OffCourse);
        Debug::log("Out of bounds");
    }
    out_ = out;
}
