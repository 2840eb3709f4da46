/*
 * Poses the visible wheel from its collider: lowered by the suspension length, rolled about its
 * axle first and then steered, so the axle turns with the steering.
 */
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/vehicle.h"

void VehicleWheel::update() {
    if (!wheelCollider || !WheelModel) return;
    const Quat steer = glm::angleAxis(glm::radians(wheelCollider->steerAngle), Vec3(0.0f, 1.0f, 0.0f));
    const Quat roll = glm::angleAxis(glm::radians(wheelCollider->rotation()), Vec3(1.0f, 0.0f, 0.0f));
    WheelModel->transform().setLocalPositionAndRotation({0.0f, -wheelCollider->suspensionLength(), 0.0f},
                                                        steer * roll);
}
