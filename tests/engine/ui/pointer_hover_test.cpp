// A button's hover highlight follows a moving mouse and goes with a click: it never stays where
// the last click (or tap) was, nor carries over to the next screen.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/ui/draw/pointer_hover.h"

namespace {

enum class Step { Move, Rest, Click, NewScreen };

struct Case {
    const char* name;
    std::vector<Step> steps;
    bool hovering;
};

TEST(PointerHover, HoversOnlyAfterAMoveSinceTheLastClickOrScreen) {
    const std::vector<Case> cases{
        {"never moved", {Step::Rest}, false},
        {"moved", {Step::Move}, true},
        {"moved, then resting there", {Step::Move, Step::Rest, Step::Rest}, true},
        {"clicked where it rests", {Step::Move, Step::Click, Step::Rest}, false},
        {"moved again after the click", {Step::Move, Step::Click, Step::Move}, true},
        {"the click loaded another screen", {Step::Move, Step::NewScreen, Step::Rest}, false},
    };
    const Vec2 at{300.0f, 200.0f};
    for (const Case& c : cases) {
        engine::ui::PointerHover hover;
        for (const Step step : c.steps) {
            if (step == Step::NewScreen) hover.screenChanged();
            else hover.frame(at, step == Step::Move, step == Step::Click);
        }
        EXPECT_EQ(hover.point().has_value(), c.hovering) << c.name;
        if (c.hovering) {
            EXPECT_EQ(*hover.point(), at) << c.name;
        }
    }
}

}  // namespace
