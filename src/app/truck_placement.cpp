/*
 * Finds the player's truck and moves it together with the loose boxes around it as one rigid
 * group. The truck's old pose is read first, the boxes are chosen and moved relative to it, and
 * only then does the truck itself move and everything come to rest.
 */
#include "app/truck_placement.h"

#include <vector>

#include <glm/geometric.hpp>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

bool isDescendantOf(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = object.parent(); at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// Cargo near the truck; what rides on its children already moves with it.
std::vector<GameObject*> carriedCargo(const Scene& scene, const GameObject& truck) {
    std::vector<GameObject*> boxes;
    scene.findAllWithTag("Box", boxes);
    std::vector<GameObject*> carried;
    const Vec3 truckPosition = truck.transform().position();
    for (GameObject* box : boxes) {
        if (isDescendantOf(*box, truck)) continue;
        if (glm::distance(box->transform().position(), truckPosition) <= kCarryRadius) carried.push_back(box);
    }
    return carried;
}

}  // namespace

GameObject* findTruck(const Scene& scene) {
    GameObject* truck = nullptr;
    scene.forEachObject([&](GameObject& object) {
        // The walk visits the remaining objects too, so the null check is what keeps the first
        // match.
        if (!truck && !object.pendingDestroy() && object.compareTag("Player")) truck = &object;
    });
    return truck;
}

TruckPose poseOf(const GameObject& truck) { return {truck.transform().position(), truck.transform().rotation()}; }

void placeTruck(Scene& scene, GameObject& truck, const TruckPose& pose) {
    const TruckPose from = poseOf(truck);
    // The rotation that takes the old heading to the new one. A quarter turn carrying +z onto +x
    // moves a box from offset (0, 1, -2) to (-2, 1, 0).
    const Quat turn = pose.rotation * glm::inverse(from.rotation);
    // Chosen before the truck moves, because the radius is measured from where it stands now.
    const std::vector<GameObject*> carried = carriedCargo(scene, truck);
    for (GameObject* box : carried) {
        Transform& transform = box->transform();
        transform.setPosition(pose.position + turn * (transform.position() - from.position));
        transform.setRotation(turn * transform.rotation());
    }
    truck.transform().setPosition(pose.position);
    truck.transform().setRotation(pose.rotation);
    // At rest there: the bodies forget the motion they had.
    for (GameObject* box : carried)
        if (auto* body = box->getComponent<Rigidbody>()) body->stop();
    if (auto* body = truck.getComponent<Rigidbody>()) body->stop();
    // This static is held outside the body, so it is cleared separately.
    VehicleSpeed::speed = 0.0f;
}
