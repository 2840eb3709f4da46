#pragma once
// What rain does to a level beyond its drops: while any of its rain objects is on, the ground
// soaks (the render settings' wetness, which makes it shine and the tyres slip) and the sky
// clouds over; after the rain both ease back. (The renderer dims its drops at night, as it does
// every particle, and lights those in the headlights' beam.)

#include <vector>

#include "platform/behaviour.h"

class GameObject;

class RainWeather : public Behaviour {
public:
    std::vector<GameObject*> rains;
    float soakSeconds = 25.0f;  // dry to soaked while it rains
    float drySeconds = 90.0f;   // soaked to dry after it
    float overcast = 0.85f;     // how clouded the sky is in rain, 0 to 1

    void update() override;
    bool raining() const;
    // The ground soaked and the sky clouded over at once, as after a long shower.
    void soak();
};
