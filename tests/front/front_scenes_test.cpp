// The front-end scenes as built: the opening chain, every button bound to an operation of its
// screen, fields wired to objects named after them, and a layout that fits the canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "content/sound_library.h"
#include "fixtures/engine_fixture.h"
#include "front/Loading.h"
#include "front/MainMenu.h"
#include "front/ModeSelection.h"
#include "front/Starscript.h"
#include "platform/ads_manager.h"
#include "platform/audio.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace {

// Loads the registered front-end scenes and checks them as objects, without drawing anything. One
// test steps through the opening scenes by time; the others load a scene directly and look at its
// buttons, its behaviours' fields or its rectangles. The parameterised tests repeat the same
// checks for each screen, so a new screen needs a row in both lists. Scenes are registered before
// each test, and the objects found belong to the scene loaded at that moment.
class FrontScenesTest : public EngineFixture {
protected:
    void SetUp() override {
        // A static flag outlives a scene and a test. The opening chain expects it true after the
        // main menu loads, which shows something only if it starts false.
        MainMenu::musicCheck = false;
        registerGameScenes();
    }
    // The pointers belong to the current scene, so collect them again after each load.
    std::vector<UiButton*> buttons() {
        std::vector<UiButton*> found;
        scene().forEachObject([&](GameObject& object) {
            if (UiButton* button = object.getComponent<UiButton>()) found.push_back(button);
        });
        return found;
    }
};

TEST_F(FrontScenesTest, TheOpeningChainEndsAtTheMainMenu) {
    runtime.loadSceneNow(0);
    EXPECT_EQ(scene().name(), "Splash");
    // Stops one frame short of the 5.5 s, so the single frame that follows must be the one that
    // changes the scene. The 3 s wait below works the same way.
    runFor(5.5 - kFrame);
    EXPECT_EQ(scene().name(), "Splash");
    frames(1);
    EXPECT_EQ(scene().buildIndex(), 1);
    runFor(3.0 - kFrame);
    EXPECT_EQ(scene().buildIndex(), 1);
    frames(1);
    ASSERT_EQ(scene().name(), "MainMenu");
    EXPECT_TRUE(MainMenu::musicCheck) << "its start ran as it loaded";
    EXPECT_FALSE(AdsManager::instance().calls().empty());
}

struct ScreenCase {
    const char* scene;
    // A minimum, not the full list: other buttons may exist, but they too must run. An empty set
    // asks for no button at all.
    std::set<std::string> operations;  // each must have a button
};
// GoogleTest finds this by argument type and prints the scene's name in failures instead of the
// raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.scene; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface rather
// than TestWithParam.
class FrontScreens : public FrontScenesTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FrontScreens, EveryButtonRunsAnOperationOfItsScreen) {
    const ScreenCase c = GetParam();
    ASSERT_TRUE(runtime.loadSceneNow(c.scene));
    const std::size_t count = buttons().size();
    std::set<std::string> bound;
    for (std::size_t i = 0; i < count; ++i) {
        runtime.loadSceneNow(c.scene);  // fresh, as each operation may change the screen
        // The index picks out the same button only because loading a scene again visits its
        // objects in the same order.
        UiButton* button = buttons()[i];
        SCOPED_TRACE(button->gameObject().name());
        ASSERT_NE(button->target, nullptr);
        EXPECT_EQ(&button->target->gameObject().scene(), &scene()) << "bound to a behaviour of another scene";
        // A false result means the behaviour doesn't know the name, so a misspelt operation in the
        // scene's construction shows up here.
        EXPECT_TRUE(button->target->runOperation(button->operation, button->argument))
            << "no operation " << button->operation;
        bound.insert(button->operation);
    }
    // Done after the loop, once every button has added its operation; several buttons may share
    // one.
    for (const std::string& operation : c.operations)
        EXPECT_TRUE(bound.count(operation)) << "no button for " << operation;
}

INSTANTIATE_TEST_SUITE_P(Screens, FrontScreens,
                         ::testing::Values(ScreenCase{"Splash", {}}, ScreenCase{"Intro", {}},
                                           ScreenCase{"MainMenu",
                                                      {"Play", "Setting", "Exitbutton", "RateUs", "PrivacyPolicy",
                                                       "Link", "Setting_Back", "Music", "MusicOn", "MusicOff",
                                                       "Steering", "Touch", "Yes", "No"}},
                                           ScreenCase{"ModeSelection", {"cargo", "parking", "stunt", "back", "Ad"}}),
                         [](const auto& tested) { return std::string(tested.param.scene); });

// A field's object carries the field's name and is the scene's object of that name.
void expectNamedAfterField(Scene& scene, const GameObject* field, const char* name) {
    // ASSERT_NE returns from this helper only; the test that called it carries on.
    ASSERT_NE(field, nullptr) << name << " is not assigned";
    EXPECT_EQ(field->name(), name);
    // The search must reach inactive objects as well, since SettingPanel and ExitPanel are
    // switched off when this runs on them.
    EXPECT_EQ(scene.find(name), field) << "another object is also named " << name;
}

void expectMenuMusic(const GameObject* music) {
    ASSERT_NE(music, nullptr);
    const AudioSource* source = music->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Compares addresses: both screens must use the one clip that menuMusicClip() returns, not
    // another with the same sound.
    EXPECT_EQ(source->clip, &menuMusicClip());
    EXPECT_TRUE(source->loop);
}

TEST_F(FrontScenesTest, MainMenuFieldsAreWiredToTheirObjects) {
    runtime.loadSceneNow("MainMenu");
    const MainMenu* menu = scene().find("MainMenu")->getComponent<MainMenu>();
    ASSERT_NE(menu, nullptr);
    expectNamedAfterField(scene(), menu->MainMenuPanel, "MainMenuPanel");
    expectNamedAfterField(scene(), menu->ExitPanel, "ExitPanel");
    expectNamedAfterField(scene(), menu->SettingPanel, "SettingPanel");
    expectNamedAfterField(scene(), menu->music, "music");
    expectMenuMusic(menu->music);
    EXPECT_TRUE(menu->MainMenuPanel->activeSelf());
    EXPECT_FALSE(menu->SettingPanel->activeSelf());
    EXPECT_FALSE(menu->ExitPanel->activeSelf());

    struct Choice {
        const GameObject* field;
        const char* name;
        const char* operation;
    };
    // Each row ties a field to its object's name and to the operation its button runs, so swapping
    // two fields, such as on and off, fails.
    for (const Choice& choice :
         {Choice{menu->on, "on", "MusicOn"}, Choice{menu->off, "off", "MusicOff"},
          Choice{menu->objSteering, "objSteering", "Steering"}, Choice{menu->objTouch, "objTouch", "Touch"}}) {
        SCOPED_TRACE(choice.name);
        expectNamedAfterField(scene(), choice.field, choice.name);
        // Taken by position, so a child added ahead of the marker fails the checks below.
        const GameObject* marker = choice.field->child(0);
        ASSERT_NE(marker, nullptr);
        EXPECT_NE(marker->getComponent<UiImage>(), nullptr) << "child 0 must be the marker";
        EXPECT_EQ(marker->getComponent<UiText>(), nullptr) << "child 0 must be the marker, not the label";
        const UiButton* button = choice.field->getComponent<UiButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->operation, choice.operation);
    }
}

TEST_F(FrontScenesTest, OpeningAndModeScreensCarryTheirBehaviours) {
    runtime.loadSceneNow("Splash");
    EXPECT_EQ(scene().buildIndex(), 0);
    EXPECT_NE(scene().find("Splash")->getComponent<Loading>(), nullptr);

    runtime.loadSceneNow("Intro");
    const Starscript* intro = scene().find("Intro")->getComponent<Starscript>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->sceneName, "MainMenu");

    runtime.loadSceneNow("ModeSelection");
    const ModeSelection* modes = scene().find("ModeSelection")->getComponent<ModeSelection>();
    ASSERT_NE(modes, nullptr);
    expectNamedAfterField(scene(), modes->music, "music");
    expectMenuMusic(modes->music);
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    // Strict comparisons let neighbours touch: spans 0 to 10 and 10 to 20 share an edge but don't
    // overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    // Edges may coincide, so an element that exactly fills its parent counts as inside. There is
    // no tolerance for rounding.
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

// Buttons, texts and markers; panels and backgrounds hold or sit behind them.
bool isWidget(const GameObject& object) {
    // An image alone counts only if it doesn't take taps, which separates a marker from a panel or
    // background. A button or text counts whatever its image does.
    const UiImage* image = object.getComponent<UiImage>();
    return object.getComponent<UiButton>() || object.getComponent<UiText>() || (image && !image->takesTaps);
}

class FrontLayout : public FrontScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrontLayout, ElementsFitTheCanvasTheirParentsAndDoNotOverlap) {
    runtime.loadSceneNow(GetParam());
    const ScreenRect canvas{{0.0f, 0.0f}, kReferenceCanvas};
    scene().forEachObject([&](GameObject& object) {
        // Objects with no UI element have no rectangle to check; a parent without one is passed
        // over below for the same reason.
        if (!object.getComponent<UiElement>()) return;
        const ScreenRect rect = Ui::screenRect(object);
        EXPECT_TRUE(inside(rect, canvas)) << object.name() << " leaves the canvas";
        const GameObject* parent = object.parent();
        if (parent && parent->getComponent<UiElement>()) {
            EXPECT_TRUE(inside(rect, Ui::screenRect(*parent))) << object.name() << " leaves " << parent->name();
        }
        if (const UiText* text = object.getComponent<UiText>()) {
            // Roughly half an em per glyph: a check for labels that cannot fit, not a measurement.
            const float width = 0.55f * text->fontSize * static_cast<float>(text->text.size());
            EXPECT_LE(width, text->rect.size.x) << object.name() << " \"" << text->text << "\" is too long";
            EXPECT_LE(text->fontSize, text->rect.size.y) << object.name();
        }
        // Only siblings are compared, because a child such as a button's label is meant to lie
        // over its parent.
        if (!isWidget(object) || !parent) return;
        for (const GameObject* sibling : parent->children()) {
            if (sibling == &object || !isWidget(*sibling)) continue;
            EXPECT_FALSE(overlaps(rect, Ui::screenRect(*sibling))) << object.name() << " overlaps " << sibling->name();
        }
    });
}

// The scene names also serve as test names, so they must stay free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Screens, FrontLayout, ::testing::Values("Splash", "Intro", "MainMenu", "ModeSelection"),
                         [](const auto& tested) { return std::string(tested.param); });

}  // namespace
