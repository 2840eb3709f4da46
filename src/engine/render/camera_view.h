#pragma once
// Where the scene is seen from: the active Camera, else the follow camera, else a default view
// for screens without one. The world is left-handed (x right, y up, z forward); the matrices map
// it to GL's clip space, so +x of the view lands on the right of the screen.

#include <array>
#include <span>

#include "platform/math.h"

class Camera;
class Scene;

namespace engine {

struct CameraView {
    Vec3 position{0.0f, 2.0f, -10.0f};  // metres
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1500.0f;
    float aspect = 16.0f / 9.0f;  // width / height
    bool fromScene = false;       // false: the scene has no camera

    Vec3 forward() const { return rotation * Vec3(0.0f, 0.0f, 1.0f); }
    Vec3 right() const { return rotation * Vec3(1.0f, 0.0f, 0.0f); }
    Vec3 up() const { return rotation * Vec3(0.0f, 1.0f, 0.0f); }
    glm::mat4 view() const;
    glm::mat4 projection() const;
    glm::mat4 viewProjection() const { return projection() * view(); }
};

// The screen's view: its first active camera that is not an inset (Camera::insetInUiRect).
CameraView findCameraView(const Scene& scene, float aspect);
// The first active inset camera, or null.
const Camera* findInsetCamera(const Scene& scene);
// The cameras on the scene's active objects, in the order the objects were made; valid until the
// scene changes (Scene::changes).
std::span<Camera* const> liveCameras(const Scene& scene);
// What `camera` sees, at `aspect` (width / height).
CameraView viewFrom(const Camera& camera, float aspect);

// The six planes of a view-projection, for sphere tests.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool seesSphere(Vec3 centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;
};

}  // namespace engine
