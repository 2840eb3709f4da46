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

TEST(RunnerAudio, ACargoLevelPlaysOneOfTheLevelThemesAndTheTrucksEngine) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "scene GamePlay\nframes 2\ndump\n", {"--seed", "7"});
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();
    const json& music = dump["audio"]["Music"];
    EXPECT_EQ(music["playing"], true);
    const std::string clip = music["clip"];
    EXPECT_EQ(clip.rfind("level_theme_", 0), 0u) << clip;

    const json& engine = dump["audio"]["Truck"];
    EXPECT_EQ(engine["clip"], "engine_idle");
    EXPECT_EQ(engine["playing"], true);
    EXPECT_EQ(engine["spatial"], true) << "heard from the truck, through the camera's listener";
}

// Switched off in the main menu, the music stays off in every screen and level that reads the
// switch; the cargo level plays its music all the same.
TEST(RunnerAudio, MusicSwitchedOffStaysOffWhereTheSwitchIsRead) {
    struct Case {
        const char* scene;
        const char* musicObject;
        bool playing;
    };
    const Case cases[] = {{"ModeSelection", "music", false}, {"LevelSelection", "music", false},
                          {"LevelSelection3", "music", false}, {"GamePlay1", "music", false},
                          {"GamePlay2", "music", false},      {"GamePlay3", "music", false},
                          {"GamePlay", "Music", true}};
    std::string script = "scene MainMenu\ncall MusicOff\n";
    for (const Case& c : cases) script += std::string("scene ") + c.scene + "\nframes 2\ndump\n";
    TempFolder data;
    const RunResult run = runScript(data.path(), script);
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const json& music = dumps[i]["audio"][cases[i].musicObject];
        ASSERT_TRUE(music.is_object()) << cases[i].scene;
        EXPECT_EQ(music["playing"], cases[i].playing) << cases[i].scene;
    }
}

}  // namespace
