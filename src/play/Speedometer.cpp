#include "play/Speedometer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ui.h"
#include "platform/vehicle.h"

namespace {
// Below this the truck counts as standing, as the shown speed rounds to 0.
constexpr float kStandingKmh = 0.5f;
// Backwards faster than this (m/s) reads as reverse even while the gearbox is still in a forward gear.
constexpr float kBackingMps = -0.3f;
constexpr std::array<const char*, 5> kForwardGears{"1", "2", "3", "4", "5"};
}  // namespace

const char* gearLabel(int gear, float speedKmh, float forwardMps) {
    if (speedKmh < kStandingKmh) return "N";
    if (gear < 0 || forwardMps < kBackingMps) return "R";
    if (gear < 1) return "N";
    return kForwardGears[static_cast<std::size_t>(std::min(gear, 5) - 1)];
}

void Speedometer::update() {
    const float speed = VehicleSpeed::speed;
    const int kmh = static_cast<int>(std::lround(speed));
    if (speedText && kmh != shownKmh_) {
        std::snprintf(buffer_.data(), buffer_.size(), "%d km/h", kmh);
        speedText->text.assign(buffer_.data());
        shownKmh_ = kmh;
    }
    const char* gear = truck ? gearLabel(truck->gear(), speed, truck->forwardSpeed()) : gearLabel(0, speed, 0.0f);
    if (gearText && gear != shownGear_) {
        gearText->text.assign(gear);
        shownGear_ = gear;
    }
}
