/*
 * Walks the UI depth first from its roots and turns elements into draw list calls, a parent before
 * its children, so what comes later in the walk lies on top. The paint call first stores the
 * frame's hover point, time and canvas scale in members, which the image and text steps then read,
 * so those steps depend on it having run. An image goes to the picture atlases first and to the
 * plain sprite painter when its name is no picture.
 */
#include "engine/ui/draw/ui_painter.h"

#include <algorithm>

#include <imgui.h>

#include "engine/core/runtime.h"
#include "engine/ui/draw/im_color.h"
#include "engine/ui/draw/sprite_painter.h"
#include "engine/ui/draw/ui_fonts.h"
#include "engine/ui/draw/ui_pictures.h"
#include "engine/ui/ui_roots.h"
#include "platform/colour_contrast.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace engine::ui {
namespace {

// Highlighted: a pointer holds the element, or the mouse hovers over its button.
bool highlighted(const GameObject& object, std::optional<Vec2> hover, const ScreenRect& rect) {
    // A held area highlights its object before the button is looked at, so it does so with no
    // button, or with one that is not interactable.
    if (const UiHoldArea* hold = object.getComponent<UiHoldArea>(); hold && hold->held()) return true;
    const UiButton* button = object.getComponent<UiButton>();
    if (!button || !button->interactable) return false;
    if (Runtime::exists() && Runtime::current().input().holdsButton(*button)) return true;
    return hover && rect.contains(*hover);
}

}  // namespace

void UiPainter::paint(const Scene& scene, ImDrawList& list, std::optional<Vec2> hover, float seconds) {
    hover_ = hover;
    seconds_ = seconds;
    scale_ = Ui::pixelsPerCanvasUnit();
    for (const GameObject* root : uiRoots(scene)) visit(*root, list);
}

void UiPainter::visit(const GameObject& object, ImDrawList& list) {
    // Returning here skips the children too, so one inactive object hides its whole subtree.
    if (!object.activeSelf() || object.pendingDestroy()) return;
    // Most objects are the world's, with no UI: one look for any element passes them by.
    if (object.getComponent<UiElement>()) {
        if (const UiImage* image = object.getComponent<UiImage>()) paintImage(object, *image, list);
        if (const UiText* label = object.getComponent<UiText>()) paintText(object, *label, list);
    }
    for (const GameObject* child : object.children()) visit(*child, list);
}

void UiPainter::paintImage(const GameObject& object, const UiImage& image, ImDrawList& list) {
    const ScreenRect rect = Ui::screenRect(object);
    SpriteDraw draw;
    draw.sprite = image.sprite;
    draw.min = rect.min;
    draw.max = rect.max;
    // The fill moves just the right edge: a rect from x 100 to 300 with a fill amount of 0.25 ends
    // at 150. The highlight test below still gets the full rect.
    if (image.filled) draw.max.x = rect.min.x + (rect.max.x - rect.min.x) * std::clamp(image.fillAmount, 0.0f, 1.0f);
    draw.color = image.color;
    draw.scale = scale_;
    draw.seconds = seconds_;
    // Canvas y points up and screen y down, so the same turn has the opposite sign here.
    draw.rotation = -object.transform().localEulerAngles().z;
    draw.highlighted = highlighted(object, hover_, rect);
    draw.screen = Ui::screenSize();
    if (pictures_ && pictures_->draw(list, draw)) return;
    drawSprite(list, draw);
}

void UiPainter::paintText(const GameObject& object, const UiText& label, ImDrawList& list) {
    if (label.text.empty() || label.color.a <= 0.0f) return;
    const ScreenRect rect = Ui::screenRect(object);
    // The fitted size may differ from the one asked for, so the centring and the shadow below work
    // from the fitted values.
    const FittedText fitted = fitText(*fonts_, label.text, label.fontSize * scale_, rect.max.x - rect.min.x);
    ImFont* font = fitted.font;
    const float pixels = fitted.pixels;
    const Vec2 size = fitted.size;
    const char* begin = label.text.data();
    const char* end = begin + label.text.size();
    const Vec2 at = rect.centre() - Vec2(size.x, size.y) * 0.5f;
    // At least one pixel, so small text keeps its shadow: 10 pixels would give 0.6 and gets 1,
    // while 50 gives 3.
    const float shadow = std::max(1.0f, pixels * 0.06f);
    // A light text casts a dark shadow; a dark one on a bright face a faint light edge.
    const Vec4 shadowColor = relativeLuminance(Vec3(label.color)) < 0.2f ? Vec4(1.0f, 1.0f, 1.0f, 0.3f * label.color.a)
                                                                        : Vec4(0.0f, 0.0f, 0.0f, 0.55f * label.color.a);
    // The shadow goes in first, so the text covers it.
    list.AddText(font, pixels, ImVec2(at.x + shadow, at.y + shadow), rgba(shadowColor), begin, end);
    list.AddText(font, pixels, ImVec2(at.x, at.y), rgba(label.color), begin, end);
}

}  // namespace engine::ui
