// The gear the speedometer shows, from the gearbox's gear, the speed and its direction.

#include <gtest/gtest.h>

#include <string>

#include "play/Speedometer.h"

namespace {

// The speed is a magnitude in km/h, while the forward value is signed and in m/s. Only the sign
// tells rolling back from driving ahead.
struct GearCase {
    const char* name;
    int gear;
    float speedKmh;
    float forwardMps;
    const char* shown;
};

class SpeedometerGear : public ::testing::TestWithParam<GearCase> {};

TEST_P(SpeedometerGear, ShowsNeutralReverseOrTheForwardGear) {
    const GearCase c = GetParam();
    // Compares the characters, since equal labels need not share an address.
    EXPECT_STREQ(gearLabel(c.gear, c.speedKmh, c.forwardMps), c.shown);
}

// Standing comes first: 0.4 km/h shows N even in first gear. Direction then outranks the gear, so
// rolling back at -1.1 m/s in first shows R. Gear 0 shows N even at 10 km/h.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedometerGear,
    ::testing::Values(GearCase{"StandingInFirst", 1, 0.0f, 0.0f, "N"},
                      GearCase{"CreepingBelowHalfAKmh", 1, 0.4f, 0.1f, "N"},
                      GearCase{"StandingInReverse", -1, 0.2f, -0.05f, "N"},
                      GearCase{"MovingOffInFirst", 1, 6.0f, 1.7f, "1"},
                      GearCase{"CruisingInFourth", 4, 55.0f, 15.3f, "4"},
                      GearCase{"TopGear", 5, 90.0f, 25.0f, "5"},
                      GearCase{"ReverseGear", -1, 8.0f, -2.2f, "R"},
                      GearCase{"RollingBackInFirst", 1, 4.0f, -1.1f, "R"},
                      GearCase{"NoGearYet", 0, 10.0f, 2.8f, "N"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
