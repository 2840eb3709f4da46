// Drawn sprites stay inside their rects: what a sprite draws past its edges (the landscape's truck
// driving in, its hills' outlines) is clipped to the rect, so the interstitial's and the banners'
// art never spills out of its card.

#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>

#include "engine/ui/draw/sprite_painter.h"
#include "platform/ui.h"

namespace {

class SpritePainter : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // nothing written to the working folder
        io.Fonts->Build();
        io.DisplaySize = ImVec2(kScreen.x, kScreen.y);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();  // sets up the shared data the draw lists tessellate with
        list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    }
    // An empty list, clipped to the screen as ImGui's own lists are.
    void beginList() {
        list_->_ResetForNewFrame();
        list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
        list_->PushClipRect(ImVec2(0.0f, 0.0f), ImVec2(kScreen.x, kScreen.y));
    }
    void TearDown() override {
        list_.reset();
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }
    // The largest part of the screen any command puts pixels on: its vertices within its clip rect.
    ScreenRect drawnBounds() const {
        ScreenRect bounds{Vec2(1e9f), Vec2(-1e9f)};
        for (const ImDrawCmd& command : list_->CmdBuffer) {
            for (unsigned i = 0; i < command.ElemCount; ++i) {
                const ImDrawVert& vertex = list_->VtxBuffer[list_->IdxBuffer[command.IdxOffset + i] + command.VtxOffset];
                const Vec2 at{std::clamp(vertex.pos.x, command.ClipRect.x, command.ClipRect.z),
                              std::clamp(vertex.pos.y, command.ClipRect.y, command.ClipRect.w)};
                bounds.min = glm::min(bounds.min, at);
                bounds.max = glm::max(bounds.max, at);
            }
        }
        return bounds;
    }

    static constexpr Vec2 kScreen{1280.0f, 720.0f};
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<ImDrawList> list_;
};

TEST_F(SpritePainter, TheLandscapeAndItsTruckStayInsideTheirRect) {
    const Vec2 min{400.0f, 200.0f};
    const Vec2 max{880.0f, 470.0f};
    // At the start of its run the truck is still left of the picture, on its way in.
    for (const float seconds : {0.0f, 0.05f, 2.95f}) {
        beginList();
        engine::ui::drawSprite(*list_, {"title_background", min, max, Vec4(1.0f), 1.0f, seconds, 0.0f, false, kScreen});
        const ScreenRect drawn = drawnBounds();
        EXPECT_GE(drawn.min.x, min.x - 0.5f) << "at " << seconds << " s";
        EXPECT_GE(drawn.min.y, min.y - 0.5f) << "at " << seconds << " s";
        EXPECT_LE(drawn.max.x, max.x + 0.5f) << "at " << seconds << " s";
        EXPECT_LE(drawn.max.y, max.y + 0.5f) << "at " << seconds << " s";
    }
}

}  // namespace
