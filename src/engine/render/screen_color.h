#pragma once
// Colours as the screen shows them (materials, the sky's palette, PNG texels) and the linear light
// the world's shaders work in. The shaders end with `toDisplay`, a filmic tone curve with the
// screen's sRGB response folded in; `displayFromLinear` is the same curve, for tests and tuning.

#include "platform/math.h"

namespace engine {

float linearFromScreen(float screen);
Vec3 linearFromScreen(Vec3 screen);
Vec4 linearFromScreen(Vec4 screen);  // alpha stays as it is
Vec3 displayFromLinear(Vec3 linear);

}  // namespace engine
