// Every screen and panel of the game, laid out as built on a small 800x480 phone, reads in
// daylight: each text is drawn at 14 px or more (after shrinking to fit its rect, as the painter
// does, with the game's own font), and stands against what is painted behind it at a contrast
// ratio of 4.5 or more, whatever the 3D world shows under a see-through panel; the arrows of the
// steering buttons at 3 or more against their own face.

#include <gtest/gtest.h>

#include <imgui.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/scene_list.h"
#include "engine/ui/draw/sprite_tones.h"
#include "engine/ui/draw/ui_fonts.h"
#include "fixtures/engine_fixture.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "front/timed_levels_setting.h"
#include "platform/colour_contrast.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "play/fail_reason.h"

namespace {

constexpr Vec2 kSmallPhone{800.0f, 480.0f};
constexpr float kSmallestTextPixels = 14.0f;
constexpr float kTextContrast = 4.5f;
constexpr float kGlyphContrast = 3.0f;

// A screen in one of its states: the scene, the buttons pressed after its start-up, the panels
// shown directly (the outcome panels, which a level shows only after driving).
struct Layout {
    const char* scene;
    std::vector<const char*> presses;
    std::vector<const char*> shown;
    bool timed = false;
};

const std::vector<Layout>& layouts() {
    static const std::vector<Layout> all = {
        {"Splash", {}, {}},
        {"Intro", {}, {}},
        {"MainMenu", {}, {}},
        {"MainMenu", {"Setting"}, {}},
        {"MainMenu", {"Exitbutton"}, {}},
        {"ModeSelection", {}, {}},
        {"LevelSelection", {}, {}},
        {"LevelSelection", {}, {}, true},
        {"LevelSelection", {"Level01"}, {}},
        {"LevelSelection2", {}, {}, true},
        {"LevelSelection2", {"Level01"}, {}},
        {"LevelSelection2", {"Level01", "Button"}, {}},
        {"LevelSelection3", {}, {}},
        {"GamePlay", {}, {"parkingimage"}},
        {"GamePlay", {"Pause"}, {}},
        {"GamePlay", {}, {"FailPanel"}},
        {"GamePlay", {}, {"CompletePanel"}},
        {"GamePlay", {}, {"loadingPanel"}},
        {"GamePlay1", {}, {"CompletePanel", "NewBest"}},
        {"GamePlay2", {"Pause"}, {}},
        {"GamePlay22", {}, {"FailPanel"}},
        {"GamePlay3", {}, {"CompletePanel"}},
    };
    return all;
}

// What a text the game fills in while playing says at its longest.
const std::map<std::string, std::string>& filledInTexts() {
    static const std::map<std::string, std::string> samples = [] {
        std::map<std::string, std::string> texts{{"timer", "01:17"}, {"BestTime", "Best 01:02"}};
        for (int level = 1; level <= 10; ++level) texts["BestTime" + std::to_string(level)] = "Best 01:02";
        std::string longest;
        for (const FailReason reason : {FailReason::LoadDropped, FailReason::Barrier, FailReason::Hazard,
                                        FailReason::TimeOver, FailReason::OffCourse})
            if (std::string(fail_reason::describe(reason)).size() > longest.size()) longest = fail_reason::describe(reason);
        texts["FailReason"] = longest;
        return texts;
    }();
    return samples;
}

struct Drawn {
    const GameObject* object;
    ScreenRect rect;
};

// The shown images and texts in the order they are painted.
void collectDrawn(const GameObject& object, std::vector<Drawn>& drawn) {
    if (!object.activeSelf()) return;
    if (object.getComponent<UiImage>() || object.getComponent<UiText>()) drawn.push_back({&object, Ui::screenRect(object)});
    for (const GameObject* child : object.children()) collectDrawn(*child, drawn);
}

// The lightest and darkest colour behind a band of the screen at `point`: the world (anything
// from black to white) under every image painted before `upTo` whose rect holds the point.
struct Behind {
    Vec3 lightest{1.0f};
    Vec3 darkest{0.0f};
};

Behind behind(const std::vector<Drawn>& drawn, std::size_t upTo, Vec2 point, float bandTop, float bandBottom) {
    Behind under;
    for (std::size_t i = 0; i < upTo; ++i) {
        const UiImage* image = drawn[i].object->getComponent<UiImage>();
        const ScreenRect& r = drawn[i].rect;
        if (!image || !r.contains(point) || r.max.y <= r.min.y) continue;
        const float height = r.max.y - r.min.y;
        const engine::ui::SpriteTones tones = engine::ui::spriteTones(
            image->sprite, image->color, (bandTop - r.min.y) / height, (bandBottom - r.min.y) / height);
        under.lightest = glm::mix(under.lightest, tones.lightest, tones.opacity);
        under.darkest = glm::mix(under.darkest, tones.darkest, tones.opacity);
    }
    return under;
}

// The worst contrast of `ink` against anything from `under.darkest` to `under.lightest`: 1 when
// some shade between them is as bright as the ink.
float worstContrast(Vec3 ink, const Behind& under) {
    const float l = relativeLuminance(ink);
    const float dark = relativeLuminance(under.darkest);
    const float light = relativeLuminance(under.lightest);
    if (l >= std::min(dark, light) && l <= std::max(dark, light)) return 1.0f;
    return std::min(contrastRatio(ink, under.darkest), contrastRatio(ink, under.lightest));
}

class ScreenReadability : public EngineFixture {
protected:
    static void SetUpTestSuite() {
        imgui_ = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        std::ostringstream errors;
        fonts_ = new engine::ui::UiFonts;
        fonts_->load(errors);
        ImGui::GetIO().Fonts->Build();
    }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
        ImGui::DestroyContext(imgui_);
    }
    void SetUp() override {
        ASSERT_TRUE(fonts_->fromFile()) << "the game's font is needed to measure its texts";
        registerGameScenes();
        LevelSelection::LevelNo = 1;
        LevelSelection2::LevelsNo = 1;
        LevelSelection3::LevelssNo = 1;
        Ui::setScreenSize(kSmallPhone);
    }
    void TearDown() override {
        Ui::setScreenSize(kReferenceCanvas);
        setTimedLevels(false);
    }

    // Lays out each screen state and calls `check(drawn, index, label)` for every text.
    template <class Check>
    void forEachLayout(Check check) {
        for (const Layout& layout : layouts()) {
            std::string state = layout.scene;
            for (const char* press : layout.presses) state += std::string(" > ") + press;
            for (const char* shown : layout.shown) state += std::string(" + ") + shown;
            SCOPED_TRACE(state);
            setTimedLevels(layout.timed);
            runtime.loadSceneNow(layout.scene);
            frames(1);
            for (const char* press : layout.presses) {
                UiButton* button = Ui::findButton(press, true);
                ASSERT_NE(button, nullptr) << press;
                button->press();
                frames(1);
            }
            for (const char* shown : layout.shown) {
                GameObject* object = scene().find(shown);
                ASSERT_NE(object, nullptr) << shown;
                object->setActive(true);
            }
            std::vector<Drawn> drawn;
            for (const GameObject* root : scene().roots()) collectDrawn(*root, drawn);
            int texts = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                const UiText* text = drawn[i].object->getComponent<UiText>();
                if (!text) continue;
                ++texts;
                check(drawn, i, shownText(*drawn[i].object, *text));
            }
            EXPECT_GT(texts, 0);
        }
    }

    // The text as shown, or for a text the game fills in as it plays, its longest sample.
    static std::string shownText(const GameObject& object, const UiText& text) {
        if (!text.text.empty()) return text.text;
        const auto sample = filledInTexts().find(object.name());
        EXPECT_NE(sample, filledInTexts().end()) << object.name() << " is empty and has no sample to measure";
        return sample == filledInTexts().end() ? std::string() : sample->second;
    }

    static engine::ui::FittedText fitted(const Drawn& at, const UiText& text, const std::string& shown) {
        return engine::ui::fitText(*fonts_, shown, text.fontSize * Ui::pixelsPerCanvasUnit(),
                                   at.rect.max.x - at.rect.min.x);
    }

    static inline ImGuiContext* imgui_ = nullptr;
    static inline engine::ui::UiFonts* fonts_ = nullptr;
};

TEST_F(ScreenReadability, EveryTextIsAtLeast14PixelsHighOnA800x480Phone) {
    forEachLayout([](const std::vector<Drawn>& drawn, std::size_t i, const std::string& shown) {
        if (shown.empty()) return;
        const UiText& text = *drawn[i].object->getComponent<UiText>();
        EXPECT_GE(fitted(drawn[i], text, shown).pixels, kSmallestTextPixels)
            << drawn[i].object->name() << " \"" << shown << "\"";
    });
}

TEST_F(ScreenReadability, EveryTextStandsOutFromWhatIsPaintedBehindIt) {
    forEachLayout([](const std::vector<Drawn>& drawn, std::size_t i, const std::string& shown) {
        if (shown.empty()) return;
        const UiText& text = *drawn[i].object->getComponent<UiText>();
        const Vec2 size = fitted(drawn[i], text, shown).size;
        const Vec2 centre = drawn[i].rect.centre();
        const Behind under = behind(drawn, i, centre, centre.y - size.y * 0.5f, centre.y + size.y * 0.5f);
        EXPECT_GE(worstContrast(Vec3(text.color), under), kTextContrast) << drawn[i].object->name() << " \"" << shown << "\"";
    });
}

TEST_F(ScreenReadability, TheSteeringArrowsStandOutFromTheirButtons) {
    for (const char* sceneName : {"GamePlay", "GamePlay2", "GamePlay3"}) {
        SCOPED_TRACE(sceneName);
        runtime.loadSceneNow(sceneName);
        SetControlMode(ControlMode::TouchScreen);
        frames(1);
        std::vector<Drawn> drawn;
        for (const GameObject* root : scene().roots()) collectDrawn(*root, drawn);
        int arrows = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const UiImage* image = drawn[i].object->getComponent<UiImage>();
            const auto glyph = image ? engine::ui::spriteGlyph(image->sprite, image->color) : std::nullopt;
            if (!glyph) continue;
            ++arrows;
            const Vec2 centre = drawn[i].rect.centre();
            const float reach = (drawn[i].rect.max.y - drawn[i].rect.min.y) * 0.3f;
            // The arrow sits over its own face: the face is painted before it.
            const Behind under = behind(drawn, i + 1, centre, centre.y - reach, centre.y + reach);
            const Vec3 ink = glm::mix(under.darkest, Vec3(*glyph), glyph->a);
            EXPECT_GE(worstContrast(ink, under), kGlyphContrast) << drawn[i].object->name();
        }
        EXPECT_GE(arrows, 2);
    }
}

}  // namespace
