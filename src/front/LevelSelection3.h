#pragma once
// The stunt level list: a level button asks for the control mode, a control button saves it and
// "GamePlay3" loads 5 s later. The lock of level N + 1 goes once stunt level N is completed.

#include <string_view>

#include "platform/behaviour.h"
#include "platform/routine.h"

class GameObject;

class LevelSelection3 : public Behaviour {
public:
    // The chosen stunt level, 1 to 10; 0 until one is chosen. Lives for the whole process.
    static inline int LevelssNo = 0;

    GameObject* levelsPanel = nullptr;
    GameObject* ControlPanel = nullptr;
    GameObject* loading = nullptr;
    GameObject* music = nullptr;
    // Lock objects over the buttons of levels 2 to 10.
    GameObject* lvl2 = nullptr;
    GameObject* lvl3 = nullptr;
    GameObject* lvl4 = nullptr;
    GameObject* lvl5 = nullptr;
    GameObject* lvl6 = nullptr;
    GameObject* lvl7 = nullptr;
    GameObject* lvl8 = nullptr;
    GameObject* lvl9 = nullptr;
    GameObject* lvl10 = nullptr;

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
