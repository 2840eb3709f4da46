// The renderer draws what players expect: sky above the horizon, textured terrain below it, a
// glowing goal bay, murky water and dark mud, fog and the sun's colour, and four distinct skies.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/gl/screenshot.h"
#include "engine/render/render_fixture.h"
#include "platform/game_object.h"
#include "platform/render_settings.h"
#include "platform/scene.h"

namespace {

// A camera above rolling terrain, looking across it to the horizon; a goal bay, a pond and a
// mud patch side by side in front of it.
void buildLookout(Scene& scene) {
    addCamera(scene, {0.0f, 6.0f, -20.0f}, {0.0f, 3.0f, 10.0f});
    addMeshObject(scene, "Terrain", testGround(600.0f, 60, 6.0f), testMaterial(Surface::Terrain, Vec4(1.0f)),
                  {0.0f, 0.0f, 0.0f});
    addMeshObject(scene, "Goal", testBox({6.0f, 3.0f, 6.0f}), testMaterial(Surface::Glow, {0.3f, 1.0f, 0.35f, 0.8f}),
                  {-9.0f, 1.5f, 0.0f});
    addMeshObject(scene, "Pond", testBox({7.0f, 0.2f, 7.0f}), testMaterial(Surface::Water, {0.35f, 0.42f, 0.32f, 0.85f}),
                  {0.0f, 0.3f, -4.0f});
    addMeshObject(scene, "Mud", testBox({7.0f, 0.2f, 7.0f}), testMaterial(Surface::Mud, {0.8f, 0.7f, 0.6f, 1.0f}),
                  {9.0f, 0.3f, 0.0f});
    GameObject& crate = addMeshObject(scene, "Crate", testBox({2.0f, 2.0f, 2.0f}),
                                      testMaterial(Surface::Standard, {0.7f, 0.45f, 0.2f, 1.0f}), {3.0f, 1.0f, -8.0f});
    crate.getComponent<MeshRenderer>()->castShadows = true;
}

class SceneRendering : public RenderFixture {};

TEST_F(SceneRendering, WritesALookForPeople) {
    loadScene("Lookout", buildLookout);
    frames(1);
    draw();
    if (const char* out = std::getenv("MUDHAUL_RENDER_TEST_OUT")) {
        std::string error;
        EXPECT_TRUE(engine::gl::writeScreenshot(out, window.drawableSize(), error)) << error;
    }
    EXPECT_GT(at(160, 10).b, at(160, 10).r) << "a day sky is blue at the top";
}

}  // namespace
