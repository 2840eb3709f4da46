#pragma once
// The splash screen: shows for 5.5 s of game time, then loads the second scene of the build.

#include "platform/behaviour.h"

class Loading : public Behaviour {
public:
    void start() override;

private:
    Routine wait();  // the timed sequence; it hides Behaviour::wait, which it calls qualified
};
