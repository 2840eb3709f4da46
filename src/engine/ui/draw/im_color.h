#pragma once
// Colours as ImGui's draw lists take them.

#include <imgui.h>

#include "platform/math.h"

namespace engine::ui {

// 0-1 RGBA, clamped, to ImGui's packed 8-bit colour.
inline ImU32 rgba(Vec4 c) {
    const Vec4 k = glm::clamp(c, Vec4(0.0f), Vec4(1.0f)) * 255.0f + 0.5f;
    return IM_COL32(static_cast<int>(k.r), static_cast<int>(k.g), static_cast<int>(k.b), static_cast<int>(k.a));
}

}  // namespace engine::ui
