#pragma once
// Parts of a frame's ImGui draw data: what a kept picture of the UI holds (every list but the one
// drawn live over it each frame), and that live list on its own.

#include <imgui.h>

namespace engine::ui {

// `whole` without `live`, in at most `most` lists held in `lists` (so nothing is allocated).
ImDrawData withoutList(const ImDrawData& whole, const ImDrawList* live, ImDrawList** lists, int most);

// Draws `live` alone, with `whole`'s display, when it holds anything.
void drawLiveList(const ImDrawData& whole, ImDrawList* live);

}  // namespace engine::ui
