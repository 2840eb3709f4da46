#pragma once
// On a level's overlay: the truck's speed in whole km/h ("42 km/h") and its gear: "N" standing
// still, "R" backing up, else the gearbox's forward gear ("1" to "5"). The texts are rewritten
// only when what they show changes, into fixed buffers, so a frame allocates nothing.

#include <array>

#include "platform/behaviour.h"

class TruckController;
class UiText;

// The gear as shown: "N", "R" or "1" ... "5". `speedKmh` is the magnitude, `forwardMps` signed.
const char* gearLabel(int gear, float speedKmh, float forwardMps);

class Speedometer : public Behaviour {
public:
    TruckController* truck = nullptr;
    UiText* speedText = nullptr;
    UiText* gearText = nullptr;

    void update() override;

private:
    int shownKmh_ = -1;
    const char* shownGear_ = nullptr;
    std::array<char, 16> buffer_{};
};
