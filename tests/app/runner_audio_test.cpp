// What plays, as the headless runner's dump shows it: the menu music and its switch, the level
// music of a cargo level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// After `opening`, loads each scene in turn and gives the dump's "audio" two frames into each.
std::vector<json> audioInEachScene(const std::string& opening, const std::vector<std::string>& scenes) {
    std::string script = opening;
    for (const std::string& scene : scenes) script += "scene " + scene + "\nframes 2\ndump\n";
    TempFolder data;
    const RunResult run = runScript(data.path(), script);
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    std::vector<json> audio;
    for (const json& dump : run.dumps()) audio.push_back(dump["audio"]);
    EXPECT_EQ(audio.size(), scenes.size());
    audio.resize(scenes.size());
    return audio;
}

TEST(RunnerAudio, TheMenuMusicFollowsTheMusicSwitch) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene MainMenu\nframes 1\ndump\n"
                                    "call MusicOff\nwait 0.5\ndump\n"
                                    "call MusicOn\nwait 0.5\ndump\n"
                                    "call Music\nframes 1\ndump\n"
                                    "call Music\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 5u);

    const json& on = dumps[0]["audio"]["music"];
    EXPECT_EQ(on["clip"], "menu_theme");
    EXPECT_EQ(on["playing"], true);
    EXPECT_EQ(on["loop"], true);
    EXPECT_EQ(on["spatialBlend"], 0);

    EXPECT_EQ(dumps[1]["audio"]["music"]["playing"], false);
    EXPECT_EQ(dumps[2]["audio"]["music"]["playing"], true);
    EXPECT_NEAR(dumps[2]["audio"]["music"]["time"].get<double>(), 0.5, 0.05) << "starts again from the top";

    EXPECT_EQ(dumps[3]["audio"]["music"]["playing"], false) << "the quick button switches it off";
    EXPECT_EQ(dumps[4]["audio"]["music"]["playing"], true) << "and on again";
}

// Each level scene whose music is only switched on or off plays its mode's theme.
TEST(RunnerAudio, EachModePlaysItsOwnTheme) {
    const std::vector<std::string> scenes{"GamePlay1", "GamePlay2", "GamePlay22", "GamePlay3"};
    const char* themes[] = {"level_theme_bog", "level_theme_ridge", "level_theme_ridge", "level_theme_dust"};
    const std::vector<json> audio = audioInEachScene("scene MainMenu\n", scenes);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(audio[i]["music"]["clip"], themes[i]) << scenes[i];
        EXPECT_EQ(audio[i]["music"]["playing"], true) << scenes[i];
    }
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
    EXPECT_EQ(engine["spatialBlend"], 1) << "heard from the truck, through the camera's listener";
}

// The main panel's switch, pressed as a player taps it, shows by its icon whether the music is on.
TEST(RunnerAudio, TheMusicSwitchShowsWhetherTheMusicIsOn) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene MainMenu\nframes 1\ndump\n"
                                    "press Music\nframes 1\ndump\n"
                                    "press Music\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const bool musicOn = i != 1;
        EXPECT_EQ(dumps[i]["audio"]["music"]["playing"], musicOn) << "dump " << i;
        EXPECT_EQ(dumps[i]["objects"]["MusicIcon"], true) << "dump " << i;
        EXPECT_EQ(dumps[i]["objects"]["musicOffMark"], !musicOn) << "crossed out only while off; dump " << i;
        EXPECT_EQ(dumps[i]["ui"]["MusicSwitchLabel"]["text"], "Music") << "the label stays";
    }
}

// Switched off in the main menu, the music stays off in every screen and level that reads the
// switch; the cargo level plays its music all the same.
TEST(RunnerAudio, MusicSwitchedOffStaysOffWhereTheSwitchIsRead) {
    const std::vector<std::string> scenes{"ModeSelection", "LevelSelection", "LevelSelection3", "GamePlay1",
                                          "GamePlay2",     "GamePlay3",      "GamePlay"};
    const std::vector<json> audio = audioInEachScene("scene MainMenu\ncall MusicOff\n", scenes);
    for (std::size_t i = 0; i + 1 < scenes.size(); ++i) {
        ASSERT_TRUE(audio[i]["music"].is_object()) << scenes[i];
        EXPECT_EQ(audio[i]["music"]["playing"], false) << scenes[i];
    }
    EXPECT_EQ(audio.back()["Music"]["playing"], true) << "the cargo level always plays its music";
}

}  // namespace
