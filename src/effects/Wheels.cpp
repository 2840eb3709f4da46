/*
 * Spins the object by an angle scaled with the frame's time, 5 degrees at 1/60 s, whatever the
 * frame rate.
 */
#include "effects/Wheels.h"

#include "platform/time.h"
#include "platform/transform.h"

void Wheels::start() { Time::setTimeScale(1.0f); }

void Wheels::update() {
    const float degrees = kDegreesPerSecond * Time::deltaTime();
    transform().setLocalRotation(transform().localRotation() * glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)));
}
