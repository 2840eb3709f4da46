#pragma once
// Rides on the truck in cargo levels and tells the cargo controllers when it stands in the goal
// zone.

#include "platform/behaviour.h"

class Detection : public Behaviour {
public:
    // True while the truck is inside a goal zone; the cargo controllers fill their bar meanwhile.
    static inline bool NoIdea = false;

    void start() override;
};
