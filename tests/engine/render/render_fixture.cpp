/*
 * Opens an offscreen GL window, has the frame presenter draw the scene into it and copies the
 * result into `pixels`, which the sampling helpers read. The order matters: openWindow must have
 * succeeded before draw, and at, mean and around see only the picture from the last draw. project
 * works from the scene's present camera instead, so moving the camera after a draw makes around
 * sample the wrong place. The free functions at the end build the small meshes, materials, cameras
 * and emitters that test scenes are made of.
 */
#include "engine/render/render_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/gl/screenshot.h"
#include "platform/game_object.h"
#include "platform/ui.h"

// Counts a pixel once however many channels differ, and ignores alpha. A channel going from 100 to
// 102 counts as equal, to 103 as changed. Pictures of unequal size fail the test, but their common
// part is still compared.
int differingPixels(const std::vector<unsigned char>& one, const std::vector<unsigned char>& other) {
    EXPECT_EQ(one.size(), other.size());
    int changed = 0;
    for (std::size_t i = 0; i + 3 < std::min(one.size(), other.size()); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(one[i + c] - other[i + c]) > 2) {
                ++changed;
                break;
            }
    return changed;
}

void RenderFixture::SetUp() { openWindow(engine::gl::GlFlavor::Desktop33); }

// The skip and assert macros return from this function only. Called from SetUp, a skip or failure
// keeps the test body from running; a test body that calls this itself must check the outcome
// before it draws, as `presenter` may be unset.
void RenderFixture::openWindow(engine::gl::GlFlavor flavor, glm::ivec2 size) {
    // The environment must be set before the window opens, as SDL reads its video driver from
    // there when it starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (flavor == engine::gl::GlFlavor::Es30)
        setenv("MUDHAUL_GLES", "1", 1);
    else
        unsetenv("MUDHAUL_GLES");
    engine::WindowOptions options;
    options.width = size.x;
    options.height = size.y;
    options.vsync = false;
    std::string error;
    if (!window.open(options, error)) GTEST_SKIP() << "no offscreen GL here: " << error;
    if (window.flavor() != flavor) GTEST_SKIP() << "this system offers no " << engine::gl::flavorName(flavor) << " context";
    presenter = std::make_unique<engine::FramePresenter>();
    ASSERT_TRUE(presenter->init(window, errors)) << errors.str();
    // The UI is told the same size as the window, so its layout matches the pixels read back.
    Ui::setScreenSize(Vec2(size));
}

// Returns a copy, so a later draw cannot change it. Keeping is switched on again afterwards
// whatever it was before, so the next draw may use kept pictures.
std::vector<unsigned char> RenderFixture::paintedWhole() {
    presenter->keepMenuFrames(false);
    draw();
    presenter->keepMenuFrames(true);
    return pixels;
}

void RenderFixture::draw() {
    presenter->draw(scene(), runtime.realTime());
    const glm::ivec2 size = window.drawableSize();
    pixels.assign(static_cast<std::size_t>(size.x * size.y * 4), 0);
    // Framebuffer 0 is the window's own, so this reads the finished picture and not some pass's
    // offscreen target.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows must follow each other without padding, since at() finds a row by width times four
    // bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// Does nothing unless the variable is set. A failed write fails the test but lets it run on.
void RenderFixture::keepPicture(const std::string& name) const {
    const char* folder = std::getenv("MUDHAUL_RENDER_TEST_OUT");
    if (!folder) return;
    std::string error;
    const std::string file = std::string(folder) + "/" + name + ".png";
    EXPECT_TRUE(engine::gl::writeScreenshot(file, window.drawableSize(), error)) << error;
}

Pixel RenderFixture::at(int x, int y) const {
    const glm::ivec2 size = window.drawableSize();
    // GL's first row is the bottom one, so y is flipped: in a picture 180 high, y = 0 reads row
    // 179. There is no range check; x and y must lie inside the picture.
    const std::size_t i = static_cast<std::size_t>(((size.y - 1 - y) * size.x + x) * 4);
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
}

// The far edges x1 and y1 are left out. An empty box divides zero by zero and gives NaN, which
// fails any greater or less check.
Pixel RenderFixture::mean(int x0, int y0, int x1, int y1) const {
    Pixel sum{0.0f, 0.0f, 0.0f};
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Pixel p = at(x, y);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
            ++count;
        }
    return {sum.r / static_cast<float>(count), sum.g / static_cast<float>(count), sum.b / static_cast<float>(count)};
}

glm::ivec2 RenderFixture::project(Vec3 world) const {
    const glm::ivec2 size = window.drawableSize();
    // The cast only serves to reach the scene from a const method.
    const engine::CameraView view =
        engine::findCameraView(const_cast<engine::Runtime&>(runtime).scene(), static_cast<float>(size.x) / static_cast<float>(size.y));
    const Vec4 clip = view.viewProjection() * Vec4(world, 1.0f);
    // Holds for points in front of the camera; behind it w is negative and the point comes out
    // mirrored.
    const Vec2 ndc = Vec2(clip) / clip.w;
    // The middle of the view, (0, 0), lands at (160, 90) in a 320 by 180 picture. Points outside
    // the view give coordinates outside the picture, though the cast rounds towards zero, so -0.4
    // becomes 0.
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x)),
            static_cast<int>((0.5f - ndc.y * 0.5f) * static_cast<float>(size.y))};
}

Pixel RenderFixture::around(Vec3 world, int halfSize) const {
    const glm::ivec2 size = window.drawableSize();
    // Keeps the whole box inside the picture: with halfSize 3 and a width of 320, x stays within 3
    // to 316. A point out of view therefore samples the nearest edge without complaint.
    const glm::ivec2 p = glm::clamp(project(world), glm::ivec2(halfSize), size - glm::ivec2(halfSize + 1));
    return mean(p.x - halfSize, p.y - halfSize, p.x + halfSize + 1, p.y + halfSize + 1);
}

std::shared_ptr<Mesh> testGround(float size, int cells, float hillHeight, float flatRadius) {
    auto mesh = std::make_shared<Mesh>();
    const float step = size / static_cast<float>(cells);
    auto height = [&](float x, float z) {
        // Hills fade in over the 40 m beyond the flat radius, so there is no step at its rim.
        const float rise = glm::smoothstep(flatRadius, flatRadius + 40.0f, std::sqrt(x * x + z * z));
        return rise * hillHeight * std::sin(x * 0.05f) * std::cos(z * 0.04f);
    };
    for (int row = 0; row <= cells; ++row)
        for (int column = 0; column <= cells; ++column) {
            const float x = -size * 0.5f + step * static_cast<float>(column);
            const float z = -size * 0.5f + step * static_cast<float>(row);
            mesh->positions.push_back({x, height(x, z), z});
            // The slope comes from the height function on both sides of the vertex, not from
            // neighbouring vertices, so the outermost rows need no special case.
            const Vec3 dx{2.0f * step, height(x + step, z) - height(x - step, z), 0.0f};
            const Vec3 dz{0.0f, height(x, z + step) - height(x, z - step), 2.0f * step};
            // The order of the cross product makes the normal point up; swapped, it would point
            // down.
            mesh->normals.push_back(glm::normalize(glm::cross(dz, dx)));
        }
    const auto columns = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(cells); ++row)
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(cells); ++column) {
            // `a + columns` is the same column one row on. With 2 cells there are 3 columns, so
            // cell (1, 1) has corners 4, 5, 7 and 8.
            const std::uint32_t a = row * columns + column;
            // Counter-clockwise seen from above (+y).
            for (std::uint32_t i : {a, a + columns, a + 1, a + 1, a + columns, a + columns + 1}) mesh->indices.push_back(i);
        }
    mesh->computeBounds();
    return mesh;
}

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// not carry a flat normal for each.
std::shared_ptr<Mesh> testBox(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[axis] * sign;
            const Vec3 u = axes[(axis + 1) % 3];
            // Taking v from n and u makes u, v and n right-handed for both signs, so the corners
            // below run counter-clockwise seen from outside on each face.
            const Vec3 v = glm::cross(n, u);
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
                // Each component of the sum is 1 or -1, and h scales it. For size (4, 3, 0.2), the
                // first corner of the +x face is (1, -1, -1) * (2, 1.5, 0.1) = (2, -1.5, -0.1).
                mesh->positions.push_back((n + u * c.x + v * c.y) * h);
                mesh->normals.push_back(n);
                mesh->uvs.push_back((c + 1.0f) * 0.5f);  // each face shows its picture once
            }
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
        }
    mesh->computeBounds();
    return mesh;
}

std::shared_ptr<Material> testMaterial(Surface surface, Vec4 color) {
    auto material = std::make_shared<Material>();
    material->surface = surface;
    material->color = color;
    return material;
}

GameObject& addMeshObject(Scene& scene, const std::string& name, std::shared_ptr<Mesh> mesh,
                          std::shared_ptr<Material> material, Vec3 position) {
    GameObject& object = scene.createObject(name);
    object.transform().setLocalPosition(position);
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    return object;
}

GameObject& addCamera(Scene& scene, Vec3 position, Vec3 target) {
    GameObject& object = scene.createObject("TestCamera");
    object.addComponent<Camera>();
    object.transform().setLocalPosition(position);
    // The left-handed form makes +z the camera's forward. `target` must differ from `position`,
    // and a view straight up or down leaves no sideways axis to build from.
    object.transform().setLocalRotation(glm::quatLookAtLH(glm::normalize(target - position), Vec3(0.0f, 1.0f, 0.0f)));
    return object;
}

ParticleSystem& addStillEmitter(Scene& scene, const std::string& name, Vec3 at, float size, Vec4 color) {
    GameObject& object = scene.createObject(name);
    object.transform().setPosition(at);
    auto& system = object.addComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.startSpeed = 0.0f;
    // Without effect while the speed is zero, but it keeps a particle on a straight line when a
    // test later sets a speed.
    system.spread = 0.0f;
    system.gravity = 0.0f;
    // At sixty frames a second this is 6000 frames, so no particle dies during a test's few.
    system.lifetime = 100.0f;
    system.startSize = size;
    system.color = color;
    return system;
}
