/*
 * Lays out UI elements in canvas units and converts between those, with y up, and screen pixels,
 * with y down. An element's rect is worked out anew from its ancestors on each request, so nothing
 * has to be updated when the screen size changes. A tap goes from screen pixels to a canvas point,
 * to the topmost element there, up to the nearest button, and on to the operation of that button's
 * target. The screen size and the press count are shared by the whole program.
 */
#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scenes.h"
#include "platform/ui.h"

namespace {

// Until a size is set, the screen equals the reference canvas and the scale is 1.
Vec2 screenPixels = kReferenceCanvas;
std::uint32_t pressesSoFar = 0;

// Canvas units per pixel are uniform: the reference canvas fits the screen by its smaller ratio,
// and the canvas grows along the other axis, so anchored elements keep to their edges.
float canvasScale() { return std::min(screenPixels.x / kReferenceCanvas.x, screenPixels.y / kReferenceCanvas.y); }

// Rect in canvas units, y up from the bottom-left corner.
ScreenRect canvasRect(const GameObject& object) {
    // Ancestors without an element are passed over, so a plain grouping object does not affect the
    // layout.
    const GameObject* parentWithElement = object.parent();
    while (parentWithElement && !parentWithElement->getComponent<UiElement>())
        parentWithElement = parentWithElement->parent();
    ScreenRect parentRect;
    if (parentWithElement) {
        parentRect = canvasRect(*parentWithElement);
    } else {
        // With no such ancestor the parent is the whole screen. If the screen is 2 times the
        // reference width and 1.5 times its height, the scale is 1.5, and the canvas is 1.33
        // references wide and 1 high.
        parentRect.max = screenPixels / canvasScale();
    }
    const UiElement* element = object.getComponent<UiElement>();
    if (!element) return parentRect;
    // The anchor is a fraction of the parent's size, and the offset leads from there to the
    // element's centre. With a parent from x 0 to 800, anchor 1, offset -60 and size 100, the
    // centre is at 740 and the rect spans 690 to 790.
    const Vec2 anchorPoint = parentRect.min + (parentRect.max - parentRect.min) * element->rect.anchor;
    const Vec2 centre = anchorPoint + element->rect.offset;
    return {centre - element->rect.size * 0.5f, centre + element->rect.size * 0.5f};
}

struct HitSearch {
    Vec2 point;  // canvas units
    GameObject* topmost = nullptr;

    void visit(GameObject& object) {
        if (!object.activeSelf() || object.pendingDestroy()) return;
        const UiElement* element = object.getComponent<UiElement>();
        // A later hit replaces an earlier one, so children win over their parent and later
        // siblings over earlier ones. The children are visited even when this rect misses the
        // point, since they may reach outside it.
        if (element && element->takesTaps && canvasRect(object).contains(point)) topmost = &object;
        for (GameObject* child : object.children()) visit(*child);
    }
};

}  // namespace

void UiHoldArea::onDeactivated() { pointerId_ = -1; }

void UiButton::press() const {
    // Counted before the target is checked, so a press that ends in an error counts too.
    ++pressesSoFar;
    if (!target) {
        Debug::logError("Button '" + operation + "' has no target");
        return;
    }
    if (!target->runOperation(operation, argument))
        Debug::logError("Button target has no operation '" + operation + "'");
}

namespace Ui {

std::uint32_t buttonPresses() { return pressesSoFar; }

Vec2 screenSize() { return screenPixels; }
// At least one pixel each way keeps the canvas scale above zero, as the layout and canvasPoint
// divide by it.
void setScreenSize(Vec2 pixels) { screenPixels = glm::max(pixels, Vec2(1.0f)); }
float pixelsPerCanvasUnit() { return canvasScale(); }

// The flip swaps the vertical edges: at scale 2 on a screen 600 high, canvas y 10 to 40 becomes
// 520 to 580, the canvas top giving the smaller value.
ScreenRect screenRect(const GameObject& object) {
    const ScreenRect canvas = canvasRect(object);
    const float scale = canvasScale();
    // Flip to y down for the screen.
    return {Vec2(canvas.min.x * scale, screenPixels.y - canvas.max.y * scale),
            Vec2(canvas.max.x * scale, screenPixels.y - canvas.min.y * scale)};
}

Vec2 canvasPoint(Vec2 screen) { return Vec2(screen.x, screenPixels.y - screen.y) / canvasScale(); }

Vec2 screenPoint(Vec2 canvas) {
    const Vec2 scaled = canvas * canvasScale();
    return {scaled.x, screenPixels.y - scaled.y};
}

// The point is in canvas units, unlike hitTest and tap, which take screen pixels.
GameObject* elementAt(Vec2 point) {
    HitSearch search{point};
    for (GameObject* root : SceneManager::activeScene().roots()) search.visit(*root);
    return search.topmost;
}

UiButton* hitTest(Vec2 screen) {
    for (const GameObject* at = elementAt(canvasPoint(screen)); at; at = at->parent()) {
        UiButton* button = at->getComponent<UiButton>();
        // The nearest button settles it: one that is not interactable gives null, and a button
        // further up is not tried.
        if (button) return button->interactable ? button : nullptr;
    }
    return nullptr;
}

UiButton* tap(Vec2 screen) {
    UiButton* button = hitTest(screen);
    if (button) button->press();
    return button;
}

UiButton* findButton(std::string_view operation, bool activeOnly) {
    UiButton* found = nullptr;
    SceneManager::activeScene().forEachObject([&](GameObject& object) {
        // The walk goes on after a match, so this check is what keeps the first one found.
        if (found || object.pendingDestroy()) return;
        if (activeOnly && !object.activeInHierarchy()) return;
        UiButton* button = object.getComponent<UiButton>();
        if (button && button->operation == operation) found = button;
    });
    return found;
}

}  // namespace Ui
