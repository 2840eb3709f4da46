// What the three level lists do when they start, and the scene content the runner and the
// players rely on: full game speed, the menu music by the music switch, the initial panels.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "front/level_list_fixture.h"
#include "platform/audio.h"
#include "platform/time.h"

namespace {

// Opens the three list scenes and checks the state they reach after one frame. The names here feed
// two suites: one crosses them with the music switch, the other runs them alone against the panels
// and object names. Whatever a scene reads at start-up must be set before open(), which loads the
// scene and runs its first frame in one call.
const char* const kLists[] = {"LevelSelection", "LevelSelection2", "LevelSelection3"};

class ListStartUpTest : public LevelListFixture, public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(ListStartUpTest, RestoresGameSpeedAndPlaysMusicByTheSwitch) {
    const auto& [list, musicOn] = GetParam();
    Time::setTimeScale(0.001f);  // as a failed level leaves it
    MainMenu::musicCheck = musicOn;

    open(list);

    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    GameObject& music = object("music");
    EXPECT_EQ(music.activeSelf(), musicOn);
    const AudioSource* source = music.getComponent<AudioSource>();
    // The source and its clip must exist with the music off too, so a silent list is known to be
    // silenced by the switch.
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->isPlaying(), musicOn);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListStartUpTest, ::testing::Combine(::testing::ValuesIn(kLists), ::testing::Bool()),
                         [](const auto& p) {
                             // Bool() gives false and true, so a list yields two names, such as
                             // LevelSelection_Off and LevelSelection_On.
                             return std::string(std::get<0>(p.param)) + (std::get<1>(p.param) ? "_On" : "_Off");
                         });

class ListSceneTest : public LevelListFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ListSceneTest, OpensOnTheLevelPanelWithUniqueObjectNames) {
    open(GetParam());

    EXPECT_TRUE(object("levelsPanel").activeSelf());
    EXPECT_FALSE(object("loading").activeSelf());
    const bool asksForControls = std::string(GetParam()) != "LevelSelection";
    if (asksForControls) {
        EXPECT_FALSE(object("ControlPanel").activeSelf());
    } else {
        // Uses find() because object() would fail the test and throw on a missing object.
        EXPECT_EQ(scene().find("ControlPanel"), nullptr);
    }
    const UiText* loadingText = object("LoadingText").getComponent<UiText>();
    ASSERT_NE(loadingText, nullptr);
    EXPECT_EQ(loadingText->text, "Loading...");

    // Tests reach objects by name alone, so a duplicate would leave it unclear which one they
    // check.
    std::map<std::string, int> uses;
    scene().forEachObject([&](GameObject& o) { ++uses[o.name()]; });
    for (const auto& [name, count] : uses) EXPECT_EQ(count, 1) << "object name '" << name << "' is not unique";
}

INSTANTIATE_TEST_SUITE_P(Lists, ListSceneTest, ::testing::ValuesIn(kLists),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
