// `scene NAME` answers once the new scene has been built and started, without running a frame:
// what the next line does sticks, and nothing of the scene is seen or heard before its start-up.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

TEST(RunnerScene, ACallRightAfterSceneIsNotUndoneByTheScenesStartUp) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "frames 4\nscene GamePlay\ndump\ncall Pause\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "GamePlay");
    EXPECT_EQ(dumps[0]["frame"], 4) << "loading runs no frame";
    EXPECT_EQ(dumps[0]["timeScale"], 1.0);
    EXPECT_EQ(dumps[1]["frame"], 5) << "the call runs one frame";
    EXPECT_EQ(dumps[1]["timeScale"], 0.01);
    EXPECT_EQ(dumps[1]["objects"]["PausePanel"], true);
}

TEST(RunnerScene, ALoadedScenesMusicFollowsItsStartUpBeforeItIsFirstHeard) {
    TempFolder data;
    // The music switch is off until the main menu has started once: the mode selection's music,
    // active in the scene as built, is switched off by its start-up before anything plays.
    const RunResult run = runScript(data.path(), "scene ModeSelection\ndump\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& dump : dumps) {
        EXPECT_EQ(dump["statics"]["musicCheck"], false);
        EXPECT_EQ(dump["objects"]["music"], false);
        EXPECT_EQ(dump["audio"]["music"]["playing"], false) << dump["audio"];
    }
}

}  // namespace
