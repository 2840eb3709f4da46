#pragma once
// The cargo level list: ten level buttons; a chosen level shows the loading panel and ads, and
// "GamePlay" loads 5 s later.

#include <string_view>

#include "platform/behaviour.h"
#include "platform/routine.h"

class GameObject;

class LevelSelection : public Behaviour {
public:
    // The chosen cargo level, 1 to 10; 0 until one is chosen. Lives for the whole process.
    static inline int LevelNo = 0;

    GameObject* levelsPanel = nullptr;
    GameObject* loading = nullptr;
    GameObject* music = nullptr;

    void start() override;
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
    void Back();
    void back();

private:
    void chooseLevel(int level);
    Routine Scene1();
};
