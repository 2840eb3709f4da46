/*
 * Gives the truck an engine sound with separate clips for idle and high revs, and a wheel spray
 * sound, using the shared clips.
 */
#include "content/truck_sounds.h"

#include "content/sound_library.h"
#include "platform/engine_sound.h"
#include "platform/game_object.h"
#include "platform/wheel_spray_sound.h"

void addTruckSounds(GameObject& truck) {
    auto& engine = truck.addComponent<EngineSound>();
    engine.clip = &engineClip();
    engine.idleRpm = kEngineIdleRpm;
    engine.highClip = &engineHighClip();
    engine.highRpm = kEngineHighRpm;
    truck.addComponent<WheelSpraySound>().clip = &sprayClip();
}
