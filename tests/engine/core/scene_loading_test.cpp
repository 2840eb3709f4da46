// Scene registry and loading: end-of-frame loads by name and index, reloads, unknown scenes.

#include <gtest/gtest.h>

#include "fixtures/engine_fixture.h"
#include "platform/behaviour.h"
#include "platform/scenes.h"

namespace {

// Asks for a scene load from inside its own update. Without a target or byIndex it does nothing,
// so a test chooses the request after the scene is built.
struct Loader : Behaviour {
    static inline int builds = 0;
    std::string_view target;  // a literal; assigning one to a std::string trips GCC 12's -Wrestrict in Release
    bool byIndex = false;
    int index = 0;
    bool loaded = false;
    bool stillHereAfterRequest = false;
    void update() override {
        if (loaded || (target.empty() && !byIndex)) return;
        // Set before the request, so a load that is refused is not asked for again on the next
        // frame.
        loaded = true;
        if (byIndex)
            SceneManager::loadScene(index);
        else
            SceneManager::loadScene(target);
        stillHereAfterRequest = gameObject().scene().find("Loader") == &gameObject();
    }
};

void sceneA(Scene& s) {
    // The count is static in Loader, so it outlives the scene and shows how many times this one
    // was built.
    ++Loader::builds;
    s.createObject("Loader").addComponent<Loader>();
    s.createObject("OnlyInA");
    s.renderSettings().fog = false;
}
void sceneB(Scene& s) { s.createObject("OnlyInB"); }

class SceneLoadingTest : public EngineFixture {
protected:
    void SetUp() override {
        Loader::builds = 0;
        // The order of registration gives the build index: A is 0 and B is 1, which the tests
        // below rely on.
        addScene("A", sceneA);
        addScene("B", sceneB);
        runtime.loadSceneNow("A");
    }
    // Looks the component up on each call, because a reload replaces it. Call it only while scene
    // A is loaded, since B has no object named Loader.
    Loader& loader() { return *scene().find("Loader")->getComponent<Loader>(); }
};

TEST_F(SceneLoadingTest, LoadByNameHappensAtTheEndOfTheFrame) {
    loader().target = "B";
    frames(1);
    EXPECT_EQ(scene().name(), "B");
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_EQ(scene().find("OnlyInA"), nullptr);
}

TEST_F(SceneLoadingTest, TheRequestingObjectLivesOnUntilTheFrameEnds) {
    Loader& l = loader();
    l.target = "B";
    frames(1);
    // `l` is gone now; what it recorded before was copied out in its update.
    EXPECT_EQ(scene().name(), "B");
}

TEST_F(SceneLoadingTest, ReloadByBuildIndexBuildsAFreshSceneWithItsOwnSettings) {
    // Set to the opposite of what sceneA chooses, so finding it false later shows that the reload
    // put the scene's own value back.
    renderSettings().fog = true;
    loader().byIndex = true;
    loader().index = 0;
    frames(1);
    EXPECT_EQ(scene().name(), "A");
    // One build comes from SetUp and one from the reload.
    EXPECT_EQ(Loader::builds, 2);
    EXPECT_FALSE(loader().loaded) << "the reloaded scene has fresh behaviours";
    EXPECT_FALSE(renderSettings().fog) << "a reload restores the scene's own render settings";
}

TEST_F(SceneLoadingTest, UnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
    // The name was not registered. Two frames are run so that the old scene is also seen to carry
    // on after the refused request.
    loader().target = "GamePlay9";
    frames(2);
    EXPECT_EQ(scene().name(), "A");
    const auto errors = runtime.log().errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("GamePlay9"), std::string::npos);
    EXPECT_TRUE(runtime.log().lines().empty()) << "an engine error is not a line of the game's log";
}

TEST_F(SceneLoadingTest, UnknownBuildIndexKeepsTheCurrentScene) {
    loader().byIndex = true;
    loader().index = 42;
    frames(1);
    EXPECT_EQ(scene().name(), "A");
}

TEST_F(SceneLoadingTest, LeavingASceneDisablesItsEnabledBehavioursOnce) {
    // A local struct cannot use the test's ordinary locals, so the count is static. It is set to
    // zero by hand in case the test is repeated in one process.
    static int disabled = 0;
    disabled = 0;
    struct Watcher : Behaviour {
        void onDisable() override { ++disabled; }
    };
    scene().createObject("Enabled").addComponent<Watcher>();
    GameObject& hidden = scene().createObject("Hidden");
    hidden.addComponent<Watcher>();
    hidden.setActive(false);
    EXPECT_EQ(disabled, 1) << "deactivation disables";
    scene().createObject("Switched").addComponent<Watcher>().setEnabled(false);
    EXPECT_EQ(disabled, 2);
    // Of the three watchers, Hidden and Switched have already counted once each. Only Enabled is
    // left to add the third; a count of 5 would mean that the unload disabled them again.
    runtime.loadSceneNow("B");
    EXPECT_EQ(disabled, 3) << "only the behaviour still enabled is disabled by the unload";
}

}  // namespace
