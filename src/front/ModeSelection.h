#pragma once
// The mode selection: cargo, parking or stunt level list, back to the main menu, or a web link.

#include <string>
#include <string_view>

#include "platform/behaviour.h"

class GameObject;

class ModeSelection : public Behaviour {
public:
    GameObject* music = nullptr;  // plays while the main menu's music switch is on

    void start() override;
    bool runOperation(std::string_view name, std::string_view text) override;

    void cargo();
    void parking();
    void stunt();
    void back();
    void Ad(const std::string& address);
};
