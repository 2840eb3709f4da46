// The runner's dump and saved values: every field with its type, the floats as written, saved
// values written by the script and kept across a real restart on the same data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/dump_checks.h"
#include "support/mudhaul_process.h"

namespace {

using nlohmann::json;

// The array and size tests must come first: indexing a const json array past its end is undefined,
// and && stops before that happens. A null gives false.
bool isVec3(const json& value) {
    return value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
           value[2].is_number();
}

// Values fixed by a fresh start are compared exactly, and those that depend on the level or the
// machine only by type.
TEST(RunnerDump, HoldsEveryFieldWithItsType) {
    TempFolder data;
    // The saved value is written before the scene loads, into an empty data folder, so the whole
    // of "prefs" is known in advance.
    const RunResult run = runScript(data.path(), "pref int levels 2\nscene GamePlay\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const json dump = run.lastDump();

    EXPECT_EQ(dump["scene"], "GamePlay");
    EXPECT_TRUE(dump["buildIndex"].is_number_integer());
    // Loading the scene adds no frame of its own; the one here comes from "frames 1".
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_EQ(dump["timeScale"], 1.0);
    EXPECT_TRUE(dump["controlMode"] == "TouchScreen" || dump["controlMode"] == "Gyro" ||
                dump["controlMode"] == "SteeringWheel")
        << dump["controlMode"];

    const json& statics = dump["statics"];
    for (const char* level : {"LevelNo", "LevelsNo", "LevelssNo"})
        EXPECT_TRUE(statics[level].is_number_integer()) << level;
    EXPECT_TRUE(statics["musicCheck"].is_boolean());
    EXPECT_TRUE(statics["NoIdea"].is_boolean());
    EXPECT_TRUE(statics["rendomnmbr"].is_number_integer());
    // Each controller keeps its own pair of flags, so they are nested under its name.
    for (const char* controller : {"GamePlay", "GamePlay1", "GamePlay2", "GamePlay22", "GamePlay3"}) {
        EXPECT_TRUE(statics[controller]["iscompleted"].is_boolean()) << controller;
        EXPECT_TRUE(statics[controller]["isFailed"].is_boolean()) << controller;
    }

    // The whole object is compared, so a level that saved some extra value as it started would
    // fail here. Each value sits under its kind, "int" or "text".
    EXPECT_EQ(dump["prefs"], json({{"levels", {{"int", 2}}}}));

    ASSERT_TRUE(dump["objects"].is_object());
    EXPECT_EQ(dump["objects"]["GamePlay"], true);
    // Inactive objects are listed too, with false, so a hidden panel can be told from one that
    // does not exist.
    EXPECT_EQ(dump["objects"]["PausePanel"], false);
    for (const auto& [name, active] : dump["objects"].items()) EXPECT_TRUE(active.is_boolean()) << name;

    ASSERT_TRUE(dump["tagged"].is_object());
    // Objects left with the default tag are kept out of the list.
    EXPECT_FALSE(dump["tagged"].contains("Untagged"));
    ASSERT_TRUE(dump["tagged"]["Player"].is_array());
    for (const auto& [tag, objects] : dump["tagged"].items()) {
        for (const json& object : objects) {
            EXPECT_TRUE(object["name"].is_string()) << tag;
            EXPECT_TRUE(isVec3(object["pos"])) << tag;
            EXPECT_TRUE(object["active"].is_boolean()) << tag;
        }
    }

    // Equality with a one-key object also shows that an image has no "text" entry.
    EXPECT_EQ(dump["ui"]["healthbar"], json({{"fill", 0.0}}));
    EXPECT_TRUE(dump["ui"]["loadingPanelText"]["text"].is_string());

    const json& truck = dump["truck"];
    EXPECT_TRUE(isVec3(truck["pos"]));
    EXPECT_TRUE(isVec3(truck["euler"]));
    EXPECT_EQ(truck["speedKmh"], 0.0);
    // This holds only if the number is written as the short decimal: a 32-bit 0.05 widened to a
    // double reads about 0.0500000007 and would not be equal.
    EXPECT_EQ(truck["drag"], 0.05) << "the truck's usual drag";
    ASSERT_EQ(truck["wheels"].size(), 4u);
    for (const json& wheel : truck["wheels"]) {
        EXPECT_TRUE(wheel["name"].is_string());
        EXPECT_TRUE(wheel["rpm"].is_number());
        EXPECT_TRUE(wheel["grounded"].is_boolean());
    }

    const json& render = dump["render"];
    EXPECT_TRUE(render["fog"].is_boolean());
    EXPECT_TRUE(render["skybox"].is_string());
    EXPECT_TRUE(render["exposure"].is_number());
    EXPECT_TRUE(isVec3(render["light"]));

    ASSERT_TRUE(dump["ads"].is_array());
    for (const json& call : dump["ads"]) EXPECT_TRUE(call.is_string());
}

// A dump runs no frame itself, so the first one shows frame 0 of the start scene. The second shows
// that three frames are not enough to leave it.
TEST(RunnerDump, BeforeAnySceneCommandTheGameStartsAtBuildIndexZero) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "dump\nframes 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps().size(), 2u);
    EXPECT_EQ(run.dumps()[0]["buildIndex"], 0);
    EXPECT_EQ(run.dumps()[0]["frame"], 0);
    EXPECT_EQ(run.dumps()[1]["buildIndex"], 0);
    EXPECT_EQ(run.dumps()[1]["frame"], 3);
    // The key is there with null rather than left out, so a script can ask for the truck in any
    // scene.
    EXPECT_TRUE(run.dumps()[1]["truck"].is_null()) << "the splash has no truck";
}

// Taking a dump empties the list: the second dump follows the first with nothing between them and
// must show an empty array, and the third holds just what the press caused.
TEST(RunnerDump, AdsAreTheCallsSinceThePreviousDump) {
    TempFolder data;
    const RunResult run = runScript(data.path(), "scene MainMenu\nframes 1\ndump\ndump\npress Exitbutton\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    // Arrays compare in order, so the two banners must be shown before the other two are hidden.
    EXPECT_EQ(dumps[0]["ads"], json({"showAdMobBannerTopLeft", "showAdMobBannerTopRight", "hideAdmobBottomLeftBanner",
                                     "hideAdmobBottomRightBanner"}));
    EXPECT_EQ(dumps[1]["ads"], json::array());
    EXPECT_EQ(dumps[2]["ads"], json({"showAdmobInterstitial"}));
}

// A text runs to the end of its line, less the spaces around it and a comment set off by a space.
// Motto therefore loses its two leading spaces and the trailing comment but keeps the three spaces
// between "and" and "more".
TEST(RunnerPrefs, IntegersAndTextsShowInTheDumpAndAWriteReplacesTheOtherKind) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "pref int levels 3\n"
                                    "pref int Numbers -7\n"
                                    "pref text Control Tilt\n"
                                    "pref text Motto  mud and   more mud  # spaces inside are kept\n"
                                    "dump\n"
                                    "pref int Control 1\n"
                                    "pref text levels three\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.dumps().size(), 2u);
    // Key order does not matter here, since json objects compare by key.
    EXPECT_EQ(run.dumps()[0]["prefs"], json({{"Control", {{"text", "Tilt"}}},
                                             {"Motto", {{"text", "mud and   more mud"}}},
                                             {"Numbers", {{"int", -7}}},
                                             {"levels", {{"int", 3}}}}));
    // Equality with {"int": 1} shows that the old text "Tilt" is gone, not merely joined by a
    // number.
    EXPECT_EQ(run.dumps()[1]["prefs"]["Control"], json({{"int", 1}}));
    EXPECT_EQ(run.dumps()[1]["prefs"]["levels"], json({{"text", "three"}}));
}

// Each runScript is a process of its own, so the second can know these values only from what the
// first left on disk. The first loads no scene by command and still saves.
TEST(RunnerPrefs, SurviveARestartOnTheSameDataFolder) {
    TempFolder data;
    const RunResult first = runScript(data.path(), "pref int levels 4\npref text Control Steering\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;

    const RunResult second = runScript(data.path(), "dump\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(second.lastDump()["prefs"], json({{"Control", {{"text", "Steering"}}}, {"levels", {{"int", 4}}}}));

    TempFolder otherData;
    const RunResult elsewhere = runScript(otherData.path(), "dump\n");
    EXPECT_EQ(elsewhere.lastDump()["prefs"], json::object()) << "another data folder starts empty";
}

// The path given as the data folder is an ordinary file, so nothing can be saved there. The run
// must go on with status 0 and keep the pref for as long as the process lives.
TEST(RunnerPrefs, ADataFolderThatIsAFileIsNamedOnceAndTheGamePlaysFromMemory) {
    TempFolder data;
    const std::filesystem::path taken = data.path() / "not-a-folder";
    std::ofstream(taken) << "a file where the data folder should be\n";
    const RunResult run = runScript(taken, "pref int levels 2\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.lastDump()["prefs"]["levels"], json({{"int", 2}}));
    std::size_t mentions = 0;
    // Counts each "is a file" in the error text by searching again from one past the last match;
    // find gives npos when there are no more.
    for (std::size_t at = run.errors.find("is a file"); at != std::string::npos; at = run.errors.find("is a file", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << run.errors;
    // A failed attempt to create the folder would be a second complaint about the same cause.
    EXPECT_EQ(run.errors.find("cannot create"), std::string::npos) << run.errors;
}

// The order matters: the menu reads Control as it starts, so the pref has to be stored before the
// scene command and the frame that follows.
TEST(RunnerPrefs, APrefWrittenBeforeTheFirstSceneIsReadByItsStartUp) {
    TempFolder data;
    // The main menu maps the saved integer 1 to the touch buttons.
    const RunResult run = runScript(data.path(), "pref int Control 1\nscene MainMenu\nframes 1\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.lastDump()["controlMode"], "TouchScreen");
    EXPECT_EQ(run.lastDump()["frame"], 1);
}

TEST(RunnerSettings, SettingsFileInTheDataFolderSetsTheAddresses) {
    TempFolder data;
    {
        // The inner block closes the stream at its end, so the text is on disk before the runner
        // is started to read it.
        std::ofstream settings(data.path() / "settings.ini");
        settings << "# test studio\n"
                    "store_host = store.example.org\n"
                    "application_id = org.example.mud_test\n"
                    "privacy_policy_url = not an address\n";
    }
    const RunResult run = runScript(data.path(), "scene MainMenu\nframes 1\npress RateUs\npress PrivacyPolicy\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Addresses are listed in the order of the presses, so RateUs is first and PrivacyPolicy
    // second.
    ASSERT_EQ(run.urls().size(), 2u) << run.output;
    // The host and the id both come from the file above, joined into one address.
    EXPECT_EQ(run.urls()[0], "https://store.example.org/store/apps/details?id=org.example.mud_test");
    // One bad value does not spoil the others: the store address is still taken from the file.
    // Only the scheme is checked, so the default can change without touching this test.
    EXPECT_TRUE(run.urls()[1].starts_with("https://")) << "a bad value keeps its default: " << run.urls()[1];
    EXPECT_NE(run.errors.find("privacy_policy_url"), std::string::npos) << "the bad value is reported: " << run.errors;
}

// The first "call Link" gives no text and so opens the address the button carries; the second
// replaces it. The # in "page#part" follows a letter and stays in the address, while the one after
// the spaces starts a comment.
TEST(RunnerCall, UsesTheButtonsArgumentOrTheTextGiven) {
    TempFolder data;
    const RunResult run = runScript(data.path(),
                                    "scene MainMenu\n"
                                    "call Link\n"
                                    "call Link https://mud.example/page#part   # the fragment is kept\n"
                                    "call Exitbutton\n"
                                    "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    ASSERT_EQ(run.urls().size(), 2u) << run.output;
    EXPECT_TRUE(run.urls()[0].starts_with("https://")) << run.urls()[0];
    // If the given text were ignored, both calls would open the button's address.
    EXPECT_NE(run.urls()[0], run.urls()[1]);
    EXPECT_EQ(run.urls()[1], "https://mud.example/page#part");
    EXPECT_EQ(run.lastDump()["objects"]["ExitPanel"], true);
    // Three calls and no "frames" line make the count 3.
    EXPECT_EQ(run.lastDump()["frame"], 3) << "each call runs one frame";
}

}  // namespace
