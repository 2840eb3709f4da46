/*
 * Turns an acceleration reading into a steering amount from -1 to 1. The reading becomes a roll
 * angle, the neutral angle stored by calibrate() is taken off, and the rest is scaled between a
 * dead zone and a full-steer angle. Without a usable reading steer() gives no value, which differs
 * from a steer of 0.
 */
#include <algorithm>
#include <cmath>

#include "platform/control_models.h"

namespace {

// Readings shorter than this are no reading: a device without a sensor reports nothing.
constexpr float kMinReadingG = 0.1f;

// fmod keeps the sign of its input, hence the added turn: -190 gives -10, then 350, and ends as
// 170.
float wrapToHalfTurn(float degrees) {
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

bool isReading(const std::optional<Vec3>& acceleration) {
    return acceleration && glm::length(*acceleration) >= kMinReadingG;
}

}  // namespace

// The rest is never negative, so the angle stays within -90 to 90; equal x and rest give 45.
float TiltModel::rollDegrees(Vec3 acceleration) {
    // Gravity's share along the screen's x axis against the rest of it.
    const float rest = std::sqrt(acceleration.y * acceleration.y + acceleration.z * acceleration.z);
    return glm::degrees(std::atan2(acceleration.x, rest));
}

float TiltModel::steerForTilt(float degreesFromNeutral) const {
    const float tilt = wrapToHalfTurn(degreesFromNeutral);
    // Twice the default sensitivity halves the tilt needed for full steer. The result must stay
    // above kNeutralZoneDegrees, or the division below breaks down.
    const float fullSteer =
        kFullSteerDegrees * static_cast<float>(kDefaultSensitivity) / static_cast<float>(sensitivityPercent_);
    const float amount =
        std::clamp((std::abs(tilt) - kNeutralZoneDegrees) / (fullSteer - kNeutralZoneDegrees), 0.0f, 1.0f);
    return tilt < 0.0f ? -amount : amount;
}

std::optional<float> TiltModel::steer(const ControlSnapshot& snapshot) const {
    if (isReading(snapshot.acceleration)) return steerForTilt(rollDegrees(*snapshot.acceleration) - neutralDegrees_);
    return std::nullopt;
}

bool TiltModel::calibrate(const ControlSnapshot& snapshot) {
    // A failed calibration keeps the earlier neutral angle.
    if (!isReading(snapshot.acceleration)) return false;
    neutralDegrees_ = rollDegrees(*snapshot.acceleration);
    return true;
}

void TiltModel::setSensitivity(int percent) {
    // Zero selects the default instead of being clamped up to the minimum.
    sensitivityPercent_ = percent == 0 ? kDefaultSensitivity : std::clamp(percent, kMinSensitivity, kMaxSensitivity);
}
