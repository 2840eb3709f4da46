#pragma once
// The mode selection: cargo, parking or stunt level list, back to the main menu, or a web link.
// Its clock switch sends the cargo and parking lists to their timed levels.

#include <string>
#include <string_view>

#include "platform/behaviour.h"

class GameObject;
class UiText;

class ModeSelection : public Behaviour {
public:
    GameObject* music = nullptr;  // plays while the main menu's music switch is on
    UiText* clockLabel = nullptr;  // the clock switch's label: "Against the clock: On" or "Off"

    void start() override;
    bool runOperation(std::string_view name, std::string_view text) override;

    void cargo();
    void parking();
    void stunt();
    void back();
    void Ad(const std::string& address);
    // Flips the clock switch and saves it.
    void Clock();

private:
    void showClock();
};
