// The first level of each mode driven on real physics: into the goal zone, into hazards and
// obstacles, through drag zones, and over the cargo course's hump carefully and carelessly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/player_prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/Detection.h"
#include "play/GamePlay.h"
#include "play/GamePlay1.h"
#include "play/GamePlay2.h"
#include "play/GamePlay22.h"
#include "play/GamePlay3.h"
#include "play/driven_level_fixture.h"
#include "play/fail_reason.h"
#include "play/level_modes.h"
#include "play/level_time_limits.h"

namespace {

// Slow enough to keep the load aboard over the humps and to stop inside a goal zone.
constexpr float kCareful = 14.0f;   // km/h
constexpr float kStuntRun = 55.0f;  // km/h: fast enough to clear a stunt course's gaps
// The reason texts are compared whole with the fail panel's line, so they must match the game's
// wording exactly.
constexpr const char* kHole = "The truck drove into a water or mud hole";
constexpr const char* kBarrier = "The truck hit a barrier";

std::string modeName(const ::testing::TestParamInfo<Mode>& tested) { return tested.param.scene; }

class DrivenMode : public DrivenLevelTest, public ::testing::WithParamInterface<Mode> {
protected:
    // The mode carries pointers to its controller's static level number and outcome flags, which
    // lets one test body serve several scenes.
    void start(int levelNo = 1) {
        startLevel(GetParam().scene, GetParam().build, *GetParam().levelNumber, levelNo);
    }
    // The level number is static and outlives the scene, so it goes back to 0 for the tests that
    // follow.
    void TearDown() override {
        *GetParam().levelNumber = 0;
        DrivenLevelTest::TearDown();
    }
    bool completed() const { return *GetParam().completed; }
    bool failed() const { return *GetParam().failed; }
};

// Returns null when the level has no loads, and otherwise the first in the order the scene lists
// them.
GameObject* firstLoad(Scene& scene) {
    std::vector<GameObject*> loads;
    scene.findAllWithTag("Box", loads);
    return loads.empty() ? nullptr : loads.front();
}

// --- Cargo: the bar fills while the truck stands in the goal zone; the load must stay aboard.

class CargoDrive : public DrivenMode {
protected:
    float bar() { return object("healthbar").getComponent<UiImage>()->fillAmount; }
};

// Follows the bar through two visits: in and stop, back out and wait, then in again. The bar is
// read after each stage and the later checks build on those readings, so the order of the steps
// matters.
TEST_P(CargoDrive, TheBarFillsAFifthPerSecondInTheGoalKeepsItsFillOutsideAndVisitsAddUp) {
    start();
    const Vec3 goalAt = goal().transform().position();
    // Used as the sign that the truck is in the goal zone; it turns true on entering and false on
    // leaving.
    const auto inside = [] { return Detection::NoIdea; };
    const auto outside = [] { return !Detection::NoIdea; };
    ASSERT_TRUE(driveRoute(kCareful, routeSeconds(kCareful), inside)) << "the truck never reached the goal";
    EXPECT_FLOAT_EQ(truck().getComponent<Rigidbody>()->drag, 9.0f);
    stop();
    ASSERT_TRUE(Detection::NoIdea) << "the truck stopped just inside the zone";
    const float firstVisit = bar();
    // Stopping includes a second with the controls released, worth 0.2 of the bar. The tolerance
    // of 0.06 allows for about 0.3 s more or less spent in the zone while braking.
    EXPECT_NEAR(firstVisit, 0.2f * 1.0f, 0.06f) << "a second in the zone while stopping";

    // Backing out (the brake held at a standstill), the bar keeps what it has.
    ASSERT_TRUE(holdUntil({0.0f, 1.0f, 0.0f}, 3.0, outside)) << "the truck never backed out";
    stop();
    // Read once the truck stands outside. It is more than the first visit gave because the bar
    // went on filling while the truck was still backing through the zone.
    const float left = bar();
    EXPECT_GT(left, firstVisit);
    runFor(2.0);
    EXPECT_FLOAT_EQ(bar(), left) << "the bar neither grows nor drains outside the zone";
    EXPECT_FALSE(completed());

    // Back in: the time of both visits adds up to the five seconds that fill the bar.
    ASSERT_TRUE(driveTo(goalAt, kCareful, 10.0, inside));
    // Works out the seconds left at a fifth per second: a bar at 0.4 needs 0.6 / 0.2 = 3 s. The
    // two runs below stop 0.3 s before that moment and 0.3 s after it, so completion is pinned to
    // the sum of both visits.
    const double needed = (1.0 - bar()) / 0.2;
    Driver::hold({});
    runFor(needed - 0.3);
    EXPECT_FALSE(completed());
    EXPECT_LT(bar(), 1.0f);
    runFor(0.6);
    EXPECT_TRUE(completed());
    EXPECT_FALSE(failed()) << "the load stayed aboard";
}

TEST_P(CargoDrive, StandingInTheGoalFiveSecondsCompletesTheLevel) {
    start();
    ASSERT_TRUE(driveRoute(kCareful, routeSeconds(kCareful), [] { return Detection::NoIdea; }));
    stop();
    // The bar began to fill when the truck entered, before it stopped, so six seconds here leave
    // more than a second to spare on the five it needs.
    ASSERT_TRUE(holdUntil({}, 6.0, [&] { return completed(); }));
    EXPECT_FALSE(failed());
    // The cargo controllers wait one second before the complete panel.
    runFor(1.1);
    EXPECT_TRUE(active("CompletePanel"));
    EXPECT_EQ(PlayerPrefs::getInt("level1"), 1);
    EXPECT_EQ(logCount("unlock"), 1u);
}

TEST_P(CargoDrive, FullThrottleOverTheHillShedsTheLoad) {
    start();
    // The result is not used, since the flag is checked next. Asking for 100 km/h keeps the
    // throttle fully open up to 95, as it eases off only within the last 5 km/h.
    driveRoute(100.0f, 40.0, [&] { return failed(); });
    EXPECT_TRUE(failed()) << "the load stayed aboard a careless run";
    EXPECT_GE(logCount("Failed"), 1u);
    EXPECT_FALSE(completed());
    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
}

TEST_P(CargoDrive, ADragZoneSlowsTheTruckUntilItIsLeft) {
    start();
    GameObject& mud = object("Lvl1DragZone1");
    Rigidbody& body = *truck().getComponent<Rigidbody>();
    // The truck's drag tells which zone it is in: 0.05 on open ground, 1.1 in the mud and 9.0 in
    // the goal. A threshold of 1.0 separates the first two.
    ASSERT_TRUE(driveRoute(kCareful, 40.0, [&] { return body.drag > 1.0f; }));
    EXPECT_FLOAT_EQ(body.drag, 1.1f);
    // Aims ten metres beyond the zone's centre along its forward direction, so the truck drives
    // right through and out instead of stopping in the mud.
    ASSERT_TRUE(driveTo(mud.transform().position() + mud.transform().forward() * 10.0f, kCareful, 20.0,
                        [&] { return body.drag < 1.0f; }));
    EXPECT_FLOAT_EQ(body.drag, 0.05f);
}

TEST_P(CargoDrive, HittingABarrierFailsTheLevel) {
    start();
    // Along the track to just short of the barriers, then straight at one.
    GameObject& barrier = object("Lvl1Obstacle3");
    // Gives a place on the route twelve points before the barrier. The subtraction is unsigned, so
    // the barrier must lie at least twelve points from the start.
    const std::size_t shortOf = route().nearest(barrier.transform().position()) - 12;
    ASSERT_TRUE(driveRoute(kCareful, 40.0, [&] { return route().nearest(truck().transform().position()) >= shortOf; }));
    // Leaves the route and steers straight at the barrier, which a driver keeping to the track
    // would pass by.
    driveTo(barrier.transform().position(), kCareful, 20.0, [&] { return failed(); });
    EXPECT_TRUE(failed());
    EXPECT_EQ(logCount("barrier"), 1u) << "one contact, one line";
    // Picks the flag of the cargo controller that is not running: GamePlay1's when GamePlay is
    // under test, and the other way round.
    const bool otherCargoFailed = GetParam().failed == &GamePlay::isFailed ? GamePlay1::isFailed : GamePlay::isFailed;
    EXPECT_FALSE(otherCargoFailed) << "only the running controller's flag is raised";
    // The collision raises the flag; the controller hides the buttons when it next runs, hence the
    // extra frame.
    frames(1);
    EXPECT_FALSE(active("PauseButton"));
    if (GetParam().failed == &GamePlay::isFailed) {
        EXPECT_FALSE(active("ChangeControlButton"));
    }
    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_EQ(text("FailReason"), kBarrier);
}

TEST_P(CargoDrive, ABoxKnockedOffTheBedFailsTheLevel) {
    start();
    GameObject* load = firstLoad(scene());
    // A negative dot product with the truck's right means the load stands left of its centre. The
    // push below relies on this: on the other side it would send the box across the bed instead of
    // over the edge.
    ASSERT_NE(load, nullptr);
    // The first load stands at the bed's left side: knocked outwards, it falls beside the truck.
    ASSERT_LT(glm::dot(load->transform().position() - truck().transform().position(), truck().transform().right()), 0.0f);
    // Five metres per second outwards with a little lift, so the box clears the side of the bed
    // instead of catching on it.
    load->getComponent<Rigidbody>()->setVelocity(-truck().transform().right() * 5.0f + Vec3(0.0f, 2.0f, 0.0f));
    // Covers the fall and the half second before the fail panel.
    runFor(2.0);
    EXPECT_TRUE(failed());
    EXPECT_GE(logCount("Failed"), 1u);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_EQ(text("FailReason"), "The load fell off the truck");
}

INSTANTIATE_TEST_SUITE_P(Modes, CargoDrive, ::testing::Values(kCargo, kTimedCargo), modeName);

// --- Parking and stunt: the goal completes the level the moment the truck enters it.

class GoalAtOnce : public DrivenMode {};

TEST_P(GoalAtOnce, DrivingIntoTheGoalCompletesTheLevel) {
    start();
    // The mode is recognised by the address of its level number. Stunt courses need the faster
    // run, as a careful speed would not carry the truck over the gaps.
    const float kmh = GetParam().levelNumber == &LevelSelection3::LevelssNo ? kStuntRun : kCareful;
    ASSERT_TRUE(driveRoute(kmh, routeSeconds(kmh), [&] { return completed(); })) << "the truck never reached the goal";
    EXPECT_FALSE(failed());
    stop();
    // Outlasts the four seconds of the stunt sequence; the parking panels come after half a
    // second.
    runFor(4.5);
    EXPECT_TRUE(active("CompletePanel"));
    EXPECT_FALSE(active("FailPanel"));
    const std::string key = GetParam().levelNumber == &LevelSelection3::LevelssNo ? "levelss1" : "levels1";
    EXPECT_EQ(PlayerPrefs::getInt(key), 1) << key;
}

INSTANTIATE_TEST_SUITE_P(Modes, GoalAtOnce, ::testing::Values(kParking, kTimedParking, kStunt), modeName);

TEST_F(DrivenLevelTest, TheStuntGoalShowsItsSprayAndThePanelFourSecondsLater) {
    startLevel("GamePlay3", buildGamePlay3Scene, LevelSelection3::LevelssNo, 1);
    ASSERT_TRUE(driveRoute(kStuntRun, routeSeconds(kStuntRun), [] { return GamePlay3::iscompleted; }));
    // The flag is raised on entering the zone, but the spray is switched on by the controller when
    // it next runs.
    frames(1);
    EXPECT_TRUE(active("spray1"));
    EXPECT_FALSE(active("spray2"));
    Driver::hold({});  // coasts on through the zone
    // With the frame before it this stays just under four seconds, and the next run passes them.
    // The log line must come with the panel although the spray has been showing since the goal.
    runFor(3.8);
    EXPECT_FALSE(active("CompletePanel"));
    EXPECT_EQ(logCount("spray"), 0u);
    runFor(0.4);
    EXPECT_TRUE(active("CompletePanel"));
    EXPECT_EQ(logCount("spray"), 1u);
    // This test uses the plain fixture, whose tear-down only releases the driver, so the level
    // number is cleared by hand.
    LevelSelection3::LevelssNo = 0;
}

// One piece of a first level to drive into, with the evidence expected afterwards. Water and
// barriers both fail the level, but only a barrier logs a contact line.
struct HazardCase {
    const char* name;
    Mode mode;
    const char* target;  // the piece driven into
    bool barrier;        // an obstacle body: the "barrier" log line
    const char* reason;  // the fail panel's reason line
};

class HazardDrive : public DrivenLevelTest, public ::testing::WithParamInterface<HazardCase> {
protected:
    void TearDown() override {
        *GetParam().mode.levelNumber = 0;
        DrivenLevelTest::TearDown();
    }
};

TEST_P(HazardDrive, DrivingIntoItFailsTheLevel) {
    const HazardCase& c = GetParam();
    startLevel(c.mode.scene, c.mode.build, *c.mode.levelNumber, 1);
    // Heads straight for the piece, not along the route, and stops steering as soon as the level
    // fails.
    driveTo(object(c.target).transform().position(), kCareful, 30.0, [&] { return *c.mode.failed; });
    EXPECT_TRUE(*c.mode.failed);
    // Checks both directions: a barrier must log its line, and a water pit must not.
    EXPECT_EQ(logCount("barrier") > 0, c.barrier);
    EXPECT_FALSE(*c.mode.completed);
    frames(1);
    EXPECT_FALSE(active("PauseButton")) << "a level that is ending cannot be paused";
    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_EQ(text("FailReason"), c.reason);
}

TEST_F(DrivenLevelTest, ATimedLevelWaitedOutSaysTheTimeRanOut) {
    startLevel(kTimedParking.scene, kTimedParking.build, LevelSelection2::LevelsNo, 1);
    // The truck is left standing at the start with its controls released, so nothing but the clock
    // can end the level. The run goes a tenth of a second past 80 s.
    runFor(80.1);
    EXPECT_TRUE(GamePlay22::isFailed);
    EXPECT_FALSE(active("PauseButton"));
    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_EQ(text("FailReason"), "The time ran out");
    LevelSelection2::LevelsNo = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, HazardDrive,
    ::testing::Values(HazardCase{"ParkingWater", kParking, "Level1WaterPit1", false, kHole},
                      HazardCase{"ParkingBarrier", kParking, "Level1Obstacle2", true, kBarrier},
                      HazardCase{"TimedParkingWater", kTimedParking, "Level1WaterPit1", false, kHole},
                      HazardCase{"TimedParkingBarrier", kTimedParking, "Level1Obstacle2", true, kBarrier},
                      HazardCase{"StuntGapPool", kStunt, "Levels1WaterPit2", false, kHole}),
    [](const auto& tested) { return std::string(tested.param.name); });

// --- A world without edges: a truck that leaves the course fails the running level.

class LeavingTheCourse : public DrivenMode {};

TEST_P(LeavingTheCourse, ReversingFromTheStartFailsTheLevelOnceWithItsReason) {
    start();
    // Backwards and turning, as a player who has lost the way: up the banks or off the deck.
    ASSERT_TRUE(holdUntil({0.0f, 1.0f, 0.35f}, 60.0, [&] { return failed(); })) << "the truck never left the course";
    EXPECT_FALSE(completed());
    // The truck is still outside while the fail sequence begins, yet the line may appear just
    // once.
    EXPECT_EQ(logCount("Out of bounds"), 1u);
    runFor(0.6);
    EXPECT_TRUE(active("FailPanel"));
    EXPECT_EQ(text("FailReason"), "The truck left the course");
    // Goes through the flags of all five modes and skips the one under test, recognised by its
    // address.
    for (const Mode& other : {kCargo, kTimedCargo, kParking, kTimedParking, kStunt})
        if (other.failed != GetParam().failed) {
            EXPECT_FALSE(*other.failed) << "only the running level's flag: " << other.scene;
        }
}

TEST_P(LeavingTheCourse, DrivingAlongTheTrackStaysOnIt) {
    start();
    const float kmh = GetParam().levelNumber == &LevelSelection3::LevelssNo ? kStuntRun : kCareful;
    // Ends at the first outcome or on reaching a cargo goal. The result is ignored because this
    // test asks only that normal driving is not taken for leaving the course; reaching the goal is
    // tested elsewhere.
    driveRoute(kmh, routeSeconds(kmh), [&] { return failed() || completed() || Detection::NoIdea; });
    EXPECT_FALSE(failed());
    EXPECT_EQ(logCount("Out of bounds"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, LeavingTheCourse, ::testing::Values(kCargo, kTimedCargo, kParking, kTimedParking, kStunt),
                         modeName);

// --- Every level of every mode: a careful driver reaches its goal zone from the start.

struct LevelGoal {
    Mode mode;
    int level;
};

// Three modes with ten levels each make thirty cases.
std::vector<LevelGoal> everyLevelGoal() {
    std::vector<LevelGoal> goals;
    // The timed twins share these courses; TimedLevelPace drives them against their clocks.
    for (const Mode& mode : {kCargo, kParking, kStunt})
        for (int level = 1; level <= 10; ++level) goals.push_back({mode, level});
    return goals;
}

class EveryGoal : public DrivenLevelTest, public ::testing::WithParamInterface<LevelGoal> {
protected:
    void TearDown() override {
        *GetParam().mode.levelNumber = 0;
        DrivenLevelTest::TearDown();
    }
};

// A driver who keeps a steady pace and slows for each hump.
class PacedDriver {
public:
    // Collects the humps once, so the driver must be created after the level has started. Inactive
    // objects are skipped, which keeps the humps of levels that are switched off from slowing the
    // truck.
    PacedDriver(const Scene& scene, float cruiseKmh) : cruise_(cruiseKmh) {
        scene.forEachObject([&](const GameObject& object) {
            if (object.activeInHierarchy() && object.name().find("Hump") != std::string::npos)
                humps_.push_back(object.transform().position());
        });
    }
    float pace(Vec3 at) const {
        // Within 16 m of a hump, before or after it, the pace drops to 14 km/h. Taking the smaller
        // value means that a cruise already below that is not raised.
        for (const Vec3& hump : humps_)
            if (glm::length(hump - at) < 16.0f) return std::min(cruise_, kCareful);
        return cruise_;
    }

private:
    float cruise_;
    std::vector<Vec3> humps_;
};

TEST_P(EveryGoal, IsReachedByACarefulDriver) {
    const LevelGoal& c = GetParam();
    startLevel(c.mode.scene, c.mode.build, *c.mode.levelNumber, c.level);
    const bool cargo = c.mode.levelNumber == &LevelSelection::LevelNo;
    // Entering the zone counts as arrival for cargo, where completion would take five more seconds
    // of standing. The other modes complete on entry.
    const auto arrived = [&] { return cargo ? Detection::NoIdea : *c.mode.completed; };
    const float kmh = c.mode.levelNumber == &LevelSelection3::LevelssNo ? kStuntRun : kCareful;
    // A failure also ends the drive, which saves waiting out the whole time, so arrival is asked
    // again to tell the two endings apart.
    const bool reached = driveRoute(kmh, routeSeconds(kmh), [&] { return arrived() || *c.mode.failed; }) && arrived();
    // Shows how far along the route the truck got, so a failing case points at the spot on the
    // course.
    const std::size_t at = route().nearest(truck().transform().position());
    EXPECT_TRUE(reached) << "the truck never reached the goal; it stopped " << at << " m along a "
                         << route().length << " m route, failed: " << *c.mode.failed << " (" << fail_reason::describe(fail_reason::first()) << ")";
    EXPECT_FALSE(*c.mode.failed);
}

// --- The timed levels: a good driver (a steady pace, slower over humps) beats each limit with
// 15 to 35 % of it to spare, less in the later levels.

struct TimedLevel {
    Mode mode;
    int level;
    // The steady speed between humps; the driver slows down from it by himself near each one.
    float cruiseKmh;
};

std::vector<TimedLevel> everyTimedLevel() {
    std::vector<TimedLevel> levels;
    // Planks (level 9) slide at the others' pace: a good driver takes them slower.
    for (int level = 1; level <= 10; ++level) levels.push_back({kTimedCargo, level, level == 9 ? 18.0f : 26.0f});
    for (int level = 1; level <= 10; ++level) levels.push_back({kTimedParking, level, 15.0f});
    return levels;
}

class TimedLevelPace : public DrivenLevelTest, public ::testing::WithParamInterface<TimedLevel> {
protected:
    void TearDown() override {
        *GetParam().mode.levelNumber = 0;
        DrivenLevelTest::TearDown();
    }
};

TEST_P(TimedLevelPace, AGoodDriverBeatsTheLimitWithTimeToSpare) {
    const TimedLevel& c = GetParam();
    startLevel(c.mode.scene, c.mode.build, *c.mode.levelNumber, c.level);
    // Both cargo modes share this level number, so the timed one is recognised by it too. The
    // answer selects the limit, the sign of arrival and the extra time for the bar.
    const bool cargo = c.mode.levelNumber == &LevelSelection::LevelNo;
    const int limit = cargo ? timedCargoTimeLimit(c.level) : timedParkingTimeLimit(c.level);
    // Built after startLevel, when the level's own humps are active.
    const PacedDriver driver(scene(), c.cruiseKmh);
    const double began = Time::time();
    // The limit itself is the time allowed for the drive, so a truck that is still under way when
    // it runs out fails here.
    ASSERT_TRUE(driveRoutePaced([&](Vec3 at) { return driver.pace(at); }, limit,
                                [&] { return (cargo ? Detection::NoIdea : *c.mode.completed) || *c.mode.failed; }));
    // A failed level also ends the drive. It is ruled out before the time is measured, since a
    // short run into a hazard would look like a fast one.
    ASSERT_FALSE(*c.mode.failed) << fail_reason::describe(fail_reason::first()) << " at "
                                 << route().nearest(truck().transform().position()) << " m";
    // Simulation time is used, so the result does not depend on how fast the test machine runs.
    const double needed = Time::time() - began + (cargo ? 5.0 : 0.0);  // a cargo bay's bar takes five seconds
    // The share of the limit left over: with a limit of 100 s, needing 78 s leaves 0.22. At that
    // limit an early level passes between 65 and 78 s and a late one between 70 and 85 s.
    const double margin = 1.0 - needed / limit;
    // Printed for passing cases too, so the margins of all twenty levels can be compared after a
    // change to a course or a limit.
    std::printf("%s level %d: %.0f m in %.1f s of %d s, margin %.0f %%\n", c.mode.scene, c.level, route().length, needed,
                limit, margin * 100.0);
    EXPECT_GE(margin, 0.15);
    // Too much time to spare fails as well: a shortened course or a raised limit would take the
    // pressure out of a timed level.
    EXPECT_LE(margin, 0.35);
    // The curve: the first five forgive a driver more, the last five ask more of one.
    if (c.level <= 5) {
        EXPECT_GE(margin, 0.22) << "an early level leaves a beginner time to spare";
    } else {
        EXPECT_LE(margin, 0.30) << "a late level is tighter than the early ones";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, TimedLevelPace, ::testing::ValuesIn(everyTimedLevel()), [](const auto& tested) {
    return std::string(tested.param.mode.scene) + "Level" + std::to_string(tested.param.level);
});

// Scene and level together name the case, as in GamePlay3Level7, which keeps the thirty names
// unique.
INSTANTIATE_TEST_SUITE_P(Levels, EveryGoal, ::testing::ValuesIn(everyLevelGoal()), [](const auto& tested) {
    return std::string(tested.param.mode.scene) + "Level" + std::to_string(tested.param.level);
});

}  // namespace
