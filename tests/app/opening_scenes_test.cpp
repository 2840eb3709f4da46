// The opening chain through the real binary: the splash starts as it loads, the intro
// follows 5.5 s later and the main menu 3 s after that.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// Game time runs at 60 frames a second, so the first dump comes after 1 + 330 frames and the
// second 180 later, at 511. The next test shows neither change has happened yet at frames 329 and
// 509, so together they pin both switches to within two frames.
TEST(OpeningScenes, SplashThenIntroAfterFiveAndAHalfSecondsThenMainMenuAfterThreeMore) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "frames 1\n"
                                    "wait 5.5\n"
                                    "dump\n"
                                    "wait 3\n"
                                    "dump\n"
                                    "frames 1\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    // Stops here if a dump is lacking, because indexing past the end of the vector below would be
    // undefined.
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "Intro");
    EXPECT_EQ(dumps[0]["buildIndex"], 1);
    EXPECT_EQ(dumps[1]["scene"], "MainMenu");
    EXPECT_EQ(dumps[2]["controlMode"], "SteeringWheel") << "a first run has no saved control: the steering wheel";
    EXPECT_EQ(dumps[2]["statics"]["musicCheck"], true);
    EXPECT_EQ(dumps[2]["objects"]["music"], true);
}

// The counts run on from launch: 329 frames, then 329 + 180 = 509.
TEST(OpeningScenes, EachScreenStaysUntilItsTimeIsUp) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "frames 329\ndump\nframes 180\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["scene"], "Splash") << "one frame short of 5.5 s after it loaded and started";
    EXPECT_EQ(dumps[1]["scene"], "Intro") << "one frame short of 3 s after it loaded";
}

}  // namespace
