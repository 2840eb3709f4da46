/*
 * Turns the scene's cameras into view and projection matrices and tests spheres against the
 * resulting view volume. A camera is picked from the live list by its inset flag and copied into a
 * CameraView, whose product of matrices can then feed a Frustum. The view is a copy, so it does
 * not follow later changes to the camera.
 */
#include "engine/render/camera_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/live_components.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace engine {

glm::mat4 CameraView::view() const {
    // Rotation applies first, then translation. With no rotation and the default position (0, 2,
    // -10), the world point (0, 2, 0) lies at z = 10 in the camera frame and at -10 after the
    // mirror.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Mirror z: the left-handed camera frame (z forward) becomes GL's (looking down -z).
    return glm::scale(glm::mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 CameraView::projection() const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

namespace {
const Camera* findCamera(const Scene& scene, bool inset) {
    for (const Camera* camera : liveCameras(scene))
        if (camera->insetInUiRect == inset) return camera;
    return nullptr;
}
}  // namespace

std::span<Camera* const> liveCameras(const Scene& scene) {
    // Static, so the list outlives the call that returns a span of it, and one per thread, so
    // threads do not share it.
    static thread_local LiveComponents<Camera> cameras;
    return cameras.of(scene);
}

CameraView viewFrom(const Camera& camera, float aspect) {
    CameraView view;
    view.aspect = aspect;
    view.position = camera.transform().position();
    view.rotation = camera.transform().rotation();
    view.fromScene = true;
    view.fieldOfView = camera.fieldOfView;
    view.nearClip = camera.nearClip;
    view.farClip = camera.farClip;
    return view;
}

CameraView findCameraView(const Scene& scene, float aspect) {
    if (const Camera* camera = findCamera(scene, false)) return viewFrom(*camera, aspect);
    // Keeps the struct's default position and lens. fromScene stays false, which lets a caller
    // tell this from a real camera.
    CameraView view;
    view.aspect = aspect;
    return view;
}

const Camera* findInsetCamera(const Scene& scene) { return findCamera(scene, true); }

Frustum::Frustum(const glm::mat4& m) {
    // glm stores columns, so transposing makes t[i] the matrix's row i. A point is inside when -w
    // <= x <= w, and likewise for y and z; each half of that gives one plane, such as t[3] + t[0]
    // for the left. The normals point inwards.
    const glm::mat4 t = glm::transpose(m);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // Scales each normal to length one, so the plane test gives a true distance that can be
    // compared with a radius.
    for (Vec4& plane : planes_) plane /= glm::length(Vec3(plane));
}

bool Frustum::seesSphere(Vec3 centre, float radius) const {
    // A sphere is dropped only when it lies wholly behind one plane: with radius 2, a distance of
    // -1.5 stays and -2.5 goes. One just outside a corner can still pass, which costs a draw but
    // hides nothing.
    for (const Vec4& plane : planes_)
        if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

}  // namespace engine
