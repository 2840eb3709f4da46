#include "engine/window/accelerometer_frame.h"

namespace engine {
namespace {
constexpr float kStandardGravity = 9.80665f;
}  // namespace

Vec3 accelerationInScreenFrame(Vec3 device, ScreenTurn turn) {
    // Gravity's pull is the opposite of the push the sensor feels.
    const Vec3 pull = -device / kStandardGravity;
    switch (turn) {
        case ScreenTurn::Upright: return pull;
        // Right side up: the screen's right is the device's bottom, its top the device's right.
        case ScreenTurn::RightSideUp: return {-pull.y, pull.x, pull.z};
        case ScreenTurn::LeftSideUp: return {pull.y, -pull.x, pull.z};
        case ScreenTurn::UpsideDown: return {-pull.x, -pull.y, pull.z};
    }
    return pull;
}

}  // namespace engine
