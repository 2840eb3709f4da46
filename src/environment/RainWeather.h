#pragma once
// What rain does to a level beyond its drops: while any of its rain objects is on, the ground
// soaks (the render settings' wetness, which makes it shine and the tyres slip) and the sky
// clouds over; after the rain both ease back. Its drops dim as the sky darkens.

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

class GameObject;

class RainWeather : public Behaviour {
public:
    std::vector<GameObject*> rains;
    float soakSeconds = 25.0f;  // dry to soaked while it rains
    float drySeconds = 90.0f;   // soaked to dry after it
    float overcast = 0.85f;     // how clouded the sky is in rain, 0 to 1

    float nightShade = 0.5f;    // the drops' brightness at night, of their daytime brightness

    void start() override;
    void update() override;
    bool raining() const;
    // The ground soaked and the sky clouded over at once, as after a long shower.
    void soak();

private:
    void shadeDrops(float exposure);
    std::vector<Vec4> dayColors_;  // each rain's drops by day, in the order of `rains`
};
