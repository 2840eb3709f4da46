/*
 * Passes the brake input to the lamp unclamped, and clamped into its colour blend.
 */
#include "platform/render.h"
#include "platform/vehicle.h"

void TailLights::update() {
    if (!lamp) return;
    const float brake = Driver::input().brake;
    lamp->setFloat("_Brake", brake);
    lamp->color = glm::mix(darkColor, litColor, glm::clamp(brake, 0.0f, 1.0f));
}
