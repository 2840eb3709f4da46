/*
 * Builds the screens' objects in layers: makeImage and makeText create a child with one UI
 * component, and the button builders stack those into a tappable face with its label and picture
 * as children. Later steps find the label by looking for a UiText among the button's children, so
 * it has to exist before an icon is added. The object builders return what they made, so callers
 * can adjust it further.
 */
#include "content/ui_builder.h"

#include <cmath>

#include "platform/colour_contrast.h"

UiRect rectAt(Vec2 anchor, Vec2 offset, Vec2 size) { return UiRect{anchor, offset, size}; }

UiRect fullScreen() { return UiRect{{0.5f, 0.5f}, {0.0f, 0.0f}, kReferenceCanvas}; }

GameObject& makeCanvas(Scene& scene, std::string name) { return scene.createObject(std::move(name)); }

GameObject& makePanel(Scene& scene, std::string name, GameObject& parent, UiRect rect, Vec4 color, bool active) {
    GameObject& panel = scene.createObject(std::move(name), &parent);
    auto& image = panel.addComponent<UiImage>();
    image.rect = rect;
    image.color = color;
    image.sprite = "panel";
    panel.setActive(active);
    return panel;
}

GameObject& makeImage(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string sprite, Vec4 color,
                      bool active) {
    GameObject& object = scene.createObject(std::move(name), &parent);
    auto& image = object.addComponent<UiImage>();
    image.rect = rect;
    image.sprite = std::move(sprite);
    image.color = color;
    object.setActive(active);
    return object;
}

GameObject& makeText(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string text,
                     float fontSize) {
    GameObject& object = scene.createObject(std::move(name), &parent);
    auto& label = object.addComponent<UiText>();
    label.rect = rect;
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = palette::kText;
    return object;
}

GameObject& makePlate(Scene& scene, std::string name, GameObject& parent, UiRect rect) {
    GameObject& plate = makePanel(scene, std::move(name), parent, rect);
    plate.getComponent<UiImage>()->takesTaps = false;
    return plate;
}

// Only the rgb is weighed; alpha is dropped, so a see-through face is judged as if solid.
Vec4 textColorOn(Vec4 color) { return readableOn(Vec3(color), palette::kText, palette::kInk); }

GameObject& makeButton(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string label,
                       Behaviour& target, std::string operation, std::string argument, Vec4 color) {
    // Built before name is moved into makeImage, which leaves its contents unspecified.
    const std::string labelName = name + "Label";
    GameObject& object = makeImage(scene, std::move(name), parent, rect, "button", color);
    auto& button = object.addComponent<UiButton>();
    // The button keeps a pointer, so the target must outlive it.
    button.target = &target;
    button.operation = std::move(operation);
    button.argument = std::move(argument);
    // An empty label creates no text child. Otherwise the text is 0.45 of the face's height,
    // capped at 30: a face 40 high gets 18, one 80 high gets 30 rather than 36.
    if (!label.empty())
        makeText(scene, labelName, object, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, rect.size), std::move(label),
                 std::min(30.0f, rect.size.y * 0.45f))
            .getComponent<UiText>()
            ->color = textColorOn(color);
    return object;
}

GameObject& makePictureButton(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string label,
                              std::string picture, float labelHeight, Behaviour& target, std::string operation) {
    const std::string pictureName = name + "Picture";
    GameObject& button = makeButton(scene, std::move(name), parent, rect, std::move(label), target, std::move(operation));
    const float margin = std::round(rect.size.y * 0.05f);
    // On a 200 by 200 button with labelHeight 40 the margin is 10, so the picture is 180 by 140
    // and its lower edge ends 50 above the bottom.
    const Vec2 pictureSize{rect.size.x - 2.0f * margin, rect.size.y - 2.0f * margin - labelHeight};
    GameObject& shown = makeImage(scene, pictureName, button,
                                  rectAt({0.5f, 1.0f}, {0.0f, -margin - pictureSize.y * 0.5f}, pictureSize),
                                  std::move(picture), Vec4(1.0f));
    shown.getComponent<UiImage>()->takesTaps = false;
    // makeButton made the label as large as the face; here it shrinks to the bottom strip, in the
    // same example from 5 to 45 above the edge. Without a label nothing changes.
    for (GameObject* child : button.children())
        if (UiText* text = child->getComponent<UiText>())
            text->rect = rectAt({0.5f, 0.0f}, {0.0f, margin * 0.5f + labelHeight * 0.5f},
                                {rect.size.x - 2.0f * margin, labelHeight});
    return button;
}

GameObject& addButtonIcon(Scene& scene, GameObject& button, const std::string& sprite) {
    const Vec2 face = button.getComponent<UiImage>()->rect.size;
    constexpr float kMargin = 12.0f;
    const float side = std::min(36.0f, face.y * 0.5f);
    UiText* label = nullptr;
    // Stops at the first child with text; if there is none, label ends null and the icon takes the
    // default text colour.
    for (GameObject* child : button.children())
        if ((label = child->getComponent<UiText>())) break;
    const Vec4 ink = label ? label->color : palette::kText;
    GameObject& icon = makeImage(scene, button.name() + "Icon", button,
                                 rectAt({0.0f, 0.5f}, {kMargin + side * 0.5f, 0.0f}, {side, side}), sprite, ink);
    icon.getComponent<UiImage>()->takesTaps = false;
    if (label) {
        // The label fills what is left between the icon and the right edge.
        const float left = kMargin + side + 4.0f;
        // On a 200 by 60 face the icon is 30 wide, so the label runs from 46 to 194, centred at
        // 120.
        const float right = face.x - kMargin * 0.5f;
        label->rect = rectAt({0.0f, 0.5f}, {(left + right) * 0.5f, 0.0f}, {right - left, face.y});
    }
    return icon;
}

GameObject& makeMusic(Scene& scene, std::string name, const AudioClip& clip, GameObject* parent) {
    GameObject& object = scene.createObject(std::move(name), parent);
    auto& source = object.addComponent<AudioSource>();
    source.clip = &clip;
    source.loop = true;
    source.playOnAwake = true;
    source.volume = 0.7f;
    return object;
}
