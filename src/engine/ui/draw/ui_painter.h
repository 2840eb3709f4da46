#pragma once
// Draws the scene's retained UI (images and texts, in hierarchy order) into an ImGui draw list,
// in screen pixels, where Ui::screenRect puts each element.

#include <optional>

#include "platform/math.h"

struct ImDrawList;
class GameObject;
class Scene;
class UiImage;
class UiText;

namespace engine::ui {

class UiFonts;
class UiPictures;

class UiPainter {
public:
    // `pictures` may be null: picture sprites then draw as plain rects.
    UiPainter(const UiFonts& fonts, UiPictures* pictures) : fonts_(&fonts), pictures_(pictures) {}
    // `hover` is where the mouse hovers (PointerHover), `seconds` real time for animations. A
    // button shows highlighted while a pointer holds it, or while the mouse hovers over it.
    void paint(const Scene& scene, ImDrawList& list, std::optional<Vec2> hover, float seconds);

private:
    void visit(const GameObject& object, ImDrawList& list);
    void paintImage(const GameObject& object, const UiImage& image, ImDrawList& list);
    void paintText(const GameObject& object, const UiText& label, ImDrawList& list);

    const UiFonts* fonts_;
    UiPictures* pictures_;
    std::optional<Vec2> hover_;
    float seconds_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace engine::ui
