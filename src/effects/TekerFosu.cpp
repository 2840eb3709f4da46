/*
 * Drives a wheel's water spray and splash sound. The trigger callbacks only set or clear one flag;
 * update reads it with the wheel's speed each frame and sets the spray and the volume, so start
 * must have gathered the parts first.
 */
#include "effects/TekerFosu.h"

#include <cmath>

#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"

void TekerFosu::start() {
    GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    myCar = root->getComponent<Rigidbody>();
    myWheel = gameObject().getComponent<WheelCollider>();
    GameObject* first = gameObject().child(0);
    myPart = first ? first->getComponent<ParticleSystem>() : nullptr;

    AS = &gameObject().addComponent<AudioSource>();
    AS->playOnAwake = true;
    AS->clip = clip;
    AS->spatialBlend = 1.0f;
    AS->minDistance = 2.0f;
    AS->maxDistance = 15.0f;
    AS->volume = 0.0f;
    AS->loop = true;
    // Switched off and on only after the settings above, so that it is enabled with its clip, loop
    // and playOnAwake already in place.
    AS->setEnabled(false);
    AS->setEnabled(true);
}

void TekerFosu::update() {
    // With no wheel collider the speed counts as 0, which keeps spray and sound at nothing even in
    // water.
    const float r = myWheel ? std::abs(myWheel->rpm()) : 0.0f;
    if (!GetIn) {
        if (myPart) {
            myPart->startSpeed = 0.0f;
            myPart->startSize = 0.0f;
        }
        if (AS) AS->volume = 0.0f;
        return;
    }
    if (r < kFullRpm) {
        if (myPart) {
            // At 20 rpm the speed is 20 / 80 * 5 = 1.25, and size and volume are 0.5.
            myPart->startSpeed = r / kFullRpm * 5.0f;
            myPart->startSize = r / 40.0f;
        }
        if (AS) AS->volume = r / 40.0f;  // a source holds its volume to 1
        return;
    }
    if (myPart) {
        myPart->startSpeed = 5.0f;
        myPart->startSize = 1.0f;
    }
    if (AS) {
        AS->volume = 1.0f;
        AS->pitch = 1.0f;
    }
}

void TekerFosu::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Water")) GetIn = true;
}

void TekerFosu::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("Water")) GetIn = false;
}
