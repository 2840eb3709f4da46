// A level plays the same whatever ran before it in the process: the same driving gives the same
// end pose, to the last bit, whether the level is the first scene run or comes after every other
// scene (the levels far out in the sky among them) has been visited and driven in.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// Timed cargo level 1, driven by the autopilot for a while and then dumped.
const std::string kTimedCargoLevelOne =
    "pref int Clock 1\n"
    "scene LevelSelection\n"
    "press Level01\n"
    "wait 5.1\n"
    "autopilot 25\n"
    "dump\n";

// Every scene of the build, driven where there is a truck to drive; stunt level 1 lies 40 km out.
const std::string kEveryOtherScene =
    "scene Splash\nwait 1\n"
    "scene Intro\nwait 1\n"
    "scene MainMenu\nwait 1\n"
    "scene ModeSelection\nwait 1\n"
    "scene LevelSelection2\nwait 1\n"
    "scene LevelSelection3\npress Level01\npress Button\nwait 5.1\ndrive 1 0.3\nwait 4\ndrive 0 0\n"
    "scene GamePlay\ndrive 1 -0.2\nwait 3\n"
    "scene GamePlay2\nwait 3\n"
    "scene GamePlay22\nwait 3\n"
    "scene GamePlay1\nwait 3\ndrive 0 0\n"
    "scene MainMenu\nwait 1\n";

json truckOf(const RunResult& run) { return run.lastDump()["truck"]; }

TEST(LevelStartIndependence, ALevelEndsInTheSamePoseFreshAndAfterEveryOtherScene) {
    TempFolder freshData;
    const RunResult fresh = runScript(freshData.path(), kTimedCargoLevelOne, {"--seed", "7"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output << fresh.errors;
    TempFolder visitedData;
    const RunResult afterOthers = runScript(visitedData.path(), kEveryOtherScene + kTimedCargoLevelOne, {"--seed", "7"});
    ASSERT_EQ(afterOthers.exitCode, 0) << afterOthers.output << afterOthers.errors;

    const json before = truckOf(fresh);
    const json after = truckOf(afterOthers);
    ASSERT_GT(before["pos"][2].get<double>(), -190.0) << "the autopilot drove off the start";
    EXPECT_EQ(after["pos"], before["pos"]);
    EXPECT_EQ(after["euler"], before["euler"]);
    EXPECT_EQ(after["speedKmh"], before["speedKmh"]);
}

}  // namespace
