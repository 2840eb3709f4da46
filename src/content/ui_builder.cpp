#include "content/ui_builder.h"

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

GameObject& makeButton(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string label,
                       Behaviour& target, std::string operation, std::string argument, Vec4 color) {
    const std::string labelName = name + "Label";
    GameObject& object = makeImage(scene, std::move(name), parent, rect, "button", color);
    auto& button = object.addComponent<UiButton>();
    button.target = &target;
    button.operation = std::move(operation);
    button.argument = std::move(argument);
    if (!label.empty())
        makeText(scene, labelName, object, rectAt({0.5f, 0.5f}, {0.0f, 0.0f}, rect.size), std::move(label),
                 std::min(30.0f, rect.size.y * 0.45f));
    return object;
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
