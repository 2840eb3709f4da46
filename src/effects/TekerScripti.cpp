/*
 * Throws mud clods from a spinning wheel and, when switched on, holds one mesh vertex in place.
 * Start copies the mesh's vertices and measures how far they reach below the object. Update then
 * pins the vertex and starts the clod routine, with Uret as the gate between them: update closes
 * it, and the routine opens it again after its wait.
 */
#include "effects/TekerScripti.h"

#include <cstdio>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/path.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {
constexpr std::size_t kPinnedVertex = 10;

std::string vectorText(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}
}  // namespace

void TekerScripti::start() {
    if (myMeshf) {
        myMesh = myMeshf->ownMesh();  // the filter's own instance: objects sharing it stay as they are
        if (myMesh) {
            vertexs = myMesh->vertices();
            vertexsS = &vertexs;
            const float ownY = transform().position().y;
            const glm::mat4 toWorld = myMeshf->transform().localToWorld();
            for (const Vec3& vertex : vertexs) {
                // Positive below the object: with the object at height 1.0, a vertex at 0.6 gives
                // 0.4. The largest depth wins, and Farest never drops below the value it started
                // with.
                const float depth = ownY - Vec3(toWorld * glm::vec4(vertex, 1.0f)).y;
                if (depth > Farest) Farest = depth;
            }
        }
    }
    pathPoints_.reserve(Cizgi.size());
    Uret = true;
}

void TekerScripti::update() {
    if (myMesh && Starts) pinVertex();
    GameObject* container = gameObject().child(0);
    if (inMud && container && static_cast<int>(container->children().size()) < kMostClods && Uret && myWheel &&
        myWheel->rpm() > kLeastRpm && myWheel->isGrounded()) {
        // Closed before the routine starts, so the next frames cannot start a second one during
        // its wait.
        Uret = false;
        startRoutine(Uretici());
    }
}

void TekerScripti::pinVertex() {
    // A mesh of ten vertices or fewer has no index 10 to write.
    if (vertexs.size() <= kPinnedVertex) return;
    vertexs[kPinnedVertex] = transform().inverseTransformPoint(Vec3(0.0f, Farest, 0.0f));
    Debug::log(vectorText((*vertexsS)[kPinnedVertex]));
    // The edit so far is only in this object's list; the mesh gets it here, and its bounds are
    // computed again to fit the moved vertex.
    myMesh->setVertices(vertexs);
    myMesh->computeBounds();
}

Routine TekerScripti::Uretici() {
    // Read anew for each clod, so the path follows points that have moved; null entries are left
    // out.
    pathPoints_.clear();
    for (const Transform* point : Cizgi)
        if (point) pathPoints_.push_back(point->position());
    const Vec3 at = PathPointAt(pathPoints_, Random::range(0.0f, 1.0f));
    GameObject* container = gameObject().child(0);
    if (MyCamur && container) {
        GameObject& clod = gameObject().scene().instantiate(*MyCamur);
        clod.transform().setPositionAndRotation(at, Quat(1.0f, 0.0f, 0.0f, 0.0f));
        clod.setParent(container, true);
        // The shift comes after parenting because it runs along the container's z: an Offset of
        // 0.1 moves the clod by -0.1 to 0.1.
        Vec3 local = clod.transform().localPosition();
        local.z += Random::range(-Offset, Offset);
        clod.transform().setLocalPosition(local);
    }
    // Reached even when no clod was made, so the gate opens again in either case.
    co_await wait(kEmitSeconds);
    Uret = true;
}
