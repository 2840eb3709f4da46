#pragma once
// Small builders for the screens' UI objects, so each scene reads as its layout.

#include <string>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace palette {
constexpr Vec4 kPanel{0.09f, 0.08f, 0.07f, 0.86f};
constexpr Vec4 kBackdrop{0.20f, 0.14f, 0.09f, 1.0f};  // the menus' landscape, its mud tinted
constexpr Vec4 kButton{0.86f, 0.52f, 0.12f, 1.0f};
constexpr Vec4 kButtonDark{0.32f, 0.22f, 0.13f, 1.0f};
constexpr Vec4 kLock{0.12f, 0.12f, 0.12f, 0.84f};  // the course shows faintly through it
constexpr Vec4 kText{0.98f, 0.95f, 0.88f, 1.0f};
constexpr Vec4 kInk{0.10f, 0.07f, 0.04f, 1.0f};  // text on bright faces: the orange buttons, the gas pedal
constexpr Vec4 kGoalMarker{0.08f, 0.36f, 0.10f, 1.0f};
constexpr Vec4 kMarker{0.35f, 0.85f, 0.25f, 1.0f};
}  // namespace palette

UiRect rectAt(Vec2 anchor, Vec2 offset, Vec2 size);
// A full-screen rect stretched over its parent (anchor centre, size of the reference canvas).
UiRect fullScreen();

GameObject& makeCanvas(Scene& scene, std::string name = "Canvas");
GameObject& makePanel(Scene& scene, std::string name, GameObject& parent, UiRect rect, Vec4 color = palette::kPanel,
                      bool active = true);
GameObject& makeImage(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string sprite, Vec4 color,
                      bool active = true);
GameObject& makeText(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string text,
                     float fontSize = 28.0f);
// A dark see-through plate that takes no taps, behind texts that stand on a picture (the menus'
// landscape), so they read on its bright sky.
GameObject& makePlate(Scene& scene, std::string name, GameObject& parent, UiRect rect);
// The text colour, light or dark, that reads on a face of `color`.
Vec4 textColorOn(Vec4 color);
// A button with a centred label, bound to `operation` of `target`; the label light on a dark
// button, dark on a bright one.
GameObject& makeButton(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string label,
                       Behaviour& target, std::string operation, std::string argument = "",
                       Vec4 color = palette::kButton);
// A button showing a picture (a sprite the UI draws from its picture atlases) over a strip of
// `labelHeight` at its bottom with its label.
GameObject& makePictureButton(Scene& scene, std::string name, GameObject& parent, UiRect rect, std::string label,
                              std::string picture, float labelHeight, Behaviour& target, std::string operation);
// An icon (a sprite of the UI's icon set) at the left end of `button`, in its label's colour; the
// label moves right of it. The button keeps its place and size.
GameObject& addButtonIcon(Scene& scene, GameObject& button, const std::string& sprite);
// An object with a looping source of `clip` that plays while the object is active.
GameObject& makeMusic(Scene& scene, std::string name, const AudioClip& clip, GameObject* parent = nullptr);
