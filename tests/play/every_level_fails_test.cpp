// Every one of the fifty levels can be lost, each in one of its ways: a load knocked off the
// bed, the countdown run out, the truck driven off a sky deck or put out of the world. The fail
// panel comes up and says why.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/vehicle.h"
#include "play/driven_level_fixture.h"
#include "play/level_modes.h"
#include "play/level_time_limits.h"

namespace {

// Each value has a case in the test that brings the failure about and lists the reasons the panel
// may show for it. A value without a case would leave that list empty, and no panel text could
// match it.
enum class Way { KnockLoadOff, WaitOut, DriveOffTheEdge, LeaveTheWorld };

struct FailCase {
    Mode mode;
    int level;
    Way way;
};

const char* const kLoadFell = "The load fell off the truck";

// Five modes times ten levels give the fifty cases. The timed modes wait out the clock on every
// level, so only their untimed partners test the physical ways to lose.
std::vector<FailCase> everyLevelsFail() {
    std::vector<FailCase> cases;
    for (int level = 1; level <= 10; ++level) {
        // Cargo levels 7 and 8 take the other way because knockALoadOff needs at least one object
        // tagged "Box".
        const bool hasCargo = level != 7 && level != 8;
        cases.push_back({kCargo, level, hasCargo ? Way::KnockLoadOff : Way::LeaveTheWorld});
        cases.push_back({kTimedCargo, level, Way::WaitOut});
        cases.push_back({kParking, level, Way::KnockLoadOff});
        cases.push_back({kTimedParking, level, Way::WaitOut});
        cases.push_back({kStunt, level, Way::DriveOffTheEdge});
    }
    return cases;
}

class EveryLevelFails : public DrivenLevelTest, public ::testing::WithParamInterface<FailCase> {
protected:
    // The level number outlives the test, so it is put back to 0 before the next case starts.
    void TearDown() override {
        *GetParam().mode.levelNumber = 0;
        DrivenLevelTest::TearDown();
    }
    bool failed() const { return *GetParam().mode.failed; }

    // A failed ASSERT here returns from this helper only; the test goes on and then stops at its
    // own check of failed().
    void knockALoadOff() {
        std::vector<GameObject*> loads;
        scene().findAllWithTag("Box", loads);
        ASSERT_FALSE(loads.empty()) << "the level carries cargo";
        GameObject& load = *loads.front();
        // The push is level and points away from the truck. An offset of (0, 1.2, 2) becomes (0,
        // 0, 2), then (0, 0, 1), and ends as the velocity (0, 2, 6). A load within 0.1 of the
        // truck's centre has no usable direction, so it goes to the truck's right.
        Vec3 outwards = load.transform().position() - truck().transform().position();
        outwards.y = 0.0f;
        outwards = glm::length(outwards) > 0.1f ? glm::normalize(outwards) : truck().transform().right();
        load.getComponent<Rigidbody>()->setVelocity(outwards * 6.0f + Vec3(0.0f, 2.0f, 0.0f));
        runFor(3.0);
    }
    int timeLimit() const {
        const FailCase& c = GetParam();
        // The mode is recognised by the address of its failed flag. Anything but timed cargo gets
        // the parking limit, so this is meant for WaitOut cases alone.
        return c.mode.failed == kTimedCargo.failed ? timedCargoTimeLimit(c.level) : timedParkingTimeLimit(c.level);
    }
};

TEST_P(EveryLevelFails, InOneOfItsWays) {
    const FailCase& c = GetParam();
    startLevel(c.mode.scene, c.mode.build, *c.mode.levelNumber, c.level);
    std::vector<std::string> reasons;
    switch (c.way) {
        case Way::KnockLoadOff:
            knockALoadOff();
            reasons = {kLoadFell};
            break;
        case Way::WaitOut:
            // With a limit of 60 s this stops at 59.5 s, still unfailed, and the next run ends at
            // 60.2 s, just past it.
            runFor(timeLimit() - 0.5);
            EXPECT_FALSE(failed()) << "failed before its time ran out";
            runFor(0.7);
            reasons = {"The time ran out"};
            break;
        case Way::DriveOffTheEdge:
            // Round and round at full lock: the deck is narrower than the circle.
            holdUntil({0.6f, 0.0f, 1.0f}, 30.0, [&] { return failed(); });
            reasons = {"The truck drove into a water or mud hole", "The truck left the course"};
            break;
        case Way::LeaveTheWorld: {
            Transform& at = truck().transform();
            at.setPosition(at.position() + at.right() * 3000.0f);
            truck().getComponent<Rigidbody>()->setVelocity(Vec3(0.0f));
            runFor(0.2);
            reasons = {"The truck left the course"};
            break;
        }
    }
    ASSERT_TRUE(failed());
    EXPECT_FALSE(*c.mode.completed);
    // The flag is set first and the panel follows after a delay, so the panel can't be checked
    // straight away.
    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_NE(std::find(reasons.begin(), reasons.end(), text("FailReason")), reasons.end()) << text("FailReason");
}

// Test names must be unique, and each level number occurs in five modes, so the scene name has to
// tell the modes apart.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelFails, ::testing::ValuesIn(everyLevelsFail()), [](const auto& tested) {
    return std::string(tested.param.mode.scene) + "Level" + std::to_string(tested.param.level);
});

}  // namespace
