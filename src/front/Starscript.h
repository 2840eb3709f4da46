#pragma once
// An opening screen: each time its object is activated it waits 3 s of game time afresh, then
// loads the scene named in `sceneName`.

#include <string>

#include "platform/behaviour.h"

class Starscript : public Behaviour {
public:
    std::string sceneName;  // set by the scene

    void onEnable() override;

private:
    Routine Loading();  // the timed sequence
};
