/*
 * Splits a frame's ImGui draw data without copying any vertices: each function copies the
 * ImDrawData header, points it at existing draw lists and sets the totals to match.
 */
#include "engine/ui/draw/draw_data_parts.h"

#include <imgui_impl_opengl3.h>

namespace engine::ui {

ImDrawData withoutList(const ImDrawData& whole, const ImDrawList* live, ImDrawList** lists, int most) {
    ImDrawData part = whole;
    // The result points into `lists`, which therefore needs room for `most` entries and must
    // outlive it. Lists beyond `most` are left out.
    part.CmdLists = lists;
    part.CmdListsCount = 0;
    part.TotalVtxCount = part.TotalIdxCount = 0;
    for (int i = 0; i < whole.CmdListsCount && part.CmdListsCount < most; ++i) {
        ImDrawList* list = whole.CmdLists[i];
        if (list == live) continue;
        lists[part.CmdListsCount++] = list;
        part.TotalVtxCount += list->VtxBuffer.Size;
        part.TotalIdxCount += list->IdxBuffer.Size;
    }
    return part;
}

void drawLiveList(const ImDrawData& whole, ImDrawList* live) {
    if (!live || live->CmdBuffer.Size == 0 || live->IdxBuffer.Size == 0) return;
    ImDrawData over = whole;
    over.CmdLists = &live;
    over.CmdListsCount = 1;
    over.TotalVtxCount = live->VtxBuffer.Size;
    over.TotalIdxCount = live->IdxBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(&over);
}

}  // namespace engine::ui
