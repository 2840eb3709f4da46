// What plays, as the headless runner's dump shows it: the menu music and its switch, the level
// music of a cargo level.

#include <gtest/gtest.h>

#include <string>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

TEST(RunnerAudio, TheMenuMusicFollowsTheMusicSwitch) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene MainMenu\nframes 1\ndump\n"
                                    "call MusicOff\nwait 0.5\ndump\n"
                                    "call MusicOn\nwait 0.5\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);

    const json& on = dumps[0]["audio"]["music"];
    EXPECT_EQ(on["clip"], "menu_theme");
    EXPECT_EQ(on["playing"], true);
    EXPECT_EQ(on["loop"], true);
    EXPECT_EQ(on["spatial"], false);

    EXPECT_EQ(dumps[1]["audio"]["music"]["playing"], false);
    EXPECT_EQ(dumps[2]["audio"]["music"]["playing"], true);
    EXPECT_NEAR(dumps[2]["audio"]["music"]["time"].get<double>(), 0.5, 0.05) << "starts again from the top";
}

TEST(RunnerAudio, ACargoLevelPlaysOneOfTheLevelThemes) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "scene GamePlay\nframes 2\ndump\n", {"--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    const json& music = dump["audio"]["Music"];
    EXPECT_EQ(music["playing"], true);
    const std::string clip = music["clip"];
    EXPECT_EQ(clip.rfind("level_theme_", 0), 0u) << clip;
}

}  // namespace
