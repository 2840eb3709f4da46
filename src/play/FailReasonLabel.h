#pragma once
// On a level's overlay: forgets the last level's fail reason when the level starts, and keeps the
// fail panel's reason line saying why this level failed.

#include "platform/behaviour.h"

class UiText;

class FailReasonLabel : public Behaviour {
public:
    UiText* reasonText = nullptr;  // on the fail panel

    void start() override;
    void update() override;

private:
    const char* shown_ = nullptr;
};
