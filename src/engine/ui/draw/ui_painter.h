#pragma once
// Draws the scene's retained UI (images and texts, in hierarchy order) into an ImGui draw list,
// in screen pixels, where Ui::screenRect puts each element.

#include "platform/math.h"

struct ImDrawList;
class GameObject;
class Scene;

namespace engine::ui {

class UiFonts;

class UiPainter {
public:
    explicit UiPainter(const UiFonts& fonts) : fonts_(&fonts) {}
    // `mouse` is the pointer's screen position (for hover), `seconds` real time for animations.
    void paint(const Scene& scene, ImDrawList& list, Vec2 mouse, float seconds);

private:
    void visit(const GameObject& object, ImDrawList& list);
    void image(const GameObject& object, ImDrawList& list);
    void text(const GameObject& object, ImDrawList& list);

    const UiFonts* fonts_;
    Vec2 mouse_{-1.0f};
    float seconds_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace engine::ui
