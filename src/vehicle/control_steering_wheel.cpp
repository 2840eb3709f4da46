#include <algorithm>
#include <cmath>

#include "platform/control_models.h"

namespace {

// Clockwise from straight up, degrees, for a y-up offset from the wheel's centre.
float clockwiseDegrees(Vec2 fromCentre) { return glm::degrees(std::atan2(fromCentre.x, fromCentre.y)); }

float wrapToHalfTurn(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

}  // namespace

float SteeringWheelModel::step(bool held, Vec2 pointerFromCentre, float seconds, std::optional<Vec2> downFromCentre) {
    if (!held) {
        holding_ = false;
        grabbed_ = false;
        const float maxStep = kSpringBackDegreesPerSecond * seconds;
        angleDegrees_ -= std::clamp(angleDegrees_, -maxStep, maxStep);
        return steer();
    }
    // A new hold turns from where the finger went down, so a drag that began between two frames counts.
    if (!holding_ && downFromCentre && glm::length(*downFromCentre) >= kDeadRadius) {
        grabbed_ = true;
        grabDegrees_ = clockwiseDegrees(*downFromCentre);
    }
    holding_ = true;
    // Near the centre the pointer's angle jumps about; the wheel waits until it is out again.
    if (glm::length(pointerFromCentre) < kDeadRadius) {
        grabbed_ = false;
        return steer();
    }
    const float pointerDegrees = clockwiseDegrees(pointerFromCentre);
    // The wheel turns with the pointer from where it was grabbed, not to the pointer's angle,
    // so grabbing it anywhere does not make it jump.
    if (grabbed_)
        angleDegrees_ =
            std::clamp(angleDegrees_ + wrapToHalfTurn(pointerDegrees - grabDegrees_), -kMaxDegrees, kMaxDegrees);
    grabbed_ = true;
    grabDegrees_ = pointerDegrees;
    return steer();
}
