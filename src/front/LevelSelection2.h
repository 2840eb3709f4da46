#pragma once
// The parking level list: a level button asks for the control mode, a control button saves it and
// "GamePlay2" loads 5 s later. The lock of level N + 1 goes once parking level N is completed.

#include <string_view>

#include "platform/behaviour.h"
#include "platform/routine.h"

class GameObject;

class LevelSelection2 : public Behaviour {
public:
    // The chosen parking level, 1 to 10; 0 until one is chosen. Lives for the whole process.
    static inline int LevelsNo = 0;

    GameObject* levelsPanel = nullptr;
    GameObject* ControlPanel = nullptr;
    GameObject* loading = nullptr;
    GameObject* music = nullptr;
    // Lock objects over the buttons of levels 2 to 10.
    GameObject* lv2 = nullptr;
    GameObject* lv3 = nullptr;
    GameObject* lv4 = nullptr;
    GameObject* lv5 = nullptr;
    GameObject* lv6 = nullptr;
    GameObject* lv7 = nullptr;
    GameObject* lv8 = nullptr;
    GameObject* lv9 = nullptr;
    GameObject* lv10 = nullptr;

    void start() override;
    void update() override;
    bool runOperation(std::string_view name, std::string_view text) override;

    void Level01();
    void Level02();
    void Level03();
    void Level04();
    void Level05();
    void Level06();
    void Level07();
    void Level08();
    void Level9();
    void Level10();
    void Button();
    void Tilt();
    void Steer();
    void Back();
    void back();

private:
    void chooseLevel(int level);
    void chooseControl(std::string_view controlText);
    Routine Scene1();
};
