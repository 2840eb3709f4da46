#pragma once
// The day and night cycle: the sky's exposure falls from 1.74 to night (0.45) and rises again
// at 1 / speed a second, one light darkens and brightens with it, and two rain objects come on
// for a night shower and a day shower. After the day shower the exposure climbs back to 1.74,
// so the dusk begins again and the cycle runs for as long as the level does.

#include <vector>

#include "platform/behaviour.h"

class GameObject;
class Light;

class SkyController : public Behaviour {
public:
    static constexpr float kTop = 1.74f;     // noon
    static constexpr float kNight = 0.45f;
    static constexpr float kDayRain = 1.7f;  // the exposure at which the day shower begins
    static constexpr float kLightTurn = 1.5f;

    static inline bool Raingoingtostop = false;

    Light* lt = nullptr;
    std::vector<GameObject*> Rain;  // entries 0 and 1 are switched
    float speed = 10.0f;            // seconds per unit of exposure; above 0
    float r = 1.0f, g = 1.0f, b = 1.0f;

    void start() override;
    void update() override;
    // The dusk at once: the exposure and the light as the cycle leaves them at nightfall; the
    // cycle goes on from there (on the first night its shower begins at the next update).
    void nightfall();

    float exposure() const { return changeskyexp; }
    int phase() const { return count; }
    bool brightening() const { return Inc; }
    bool darkening() const { return Dec; }

private:
    Routine StopForRain();
    Routine StopForDayRain();
    void setRain(bool on);
    void shift(float signedStep);          // the exposure
    void tint(float signedStep);           // the light's channels
    void writeLight();

    float changeskyexp = kTop;
    bool Inc = false;
    bool Dec = false;
    int count = 0;
    bool nightShowerStarted_ = false;  // each shower starts once per phase
    bool dayShowerStarted_ = false;
};
