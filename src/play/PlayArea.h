#pragma once
// Sits on a level's root: a truck that leaves the course's playable ground (over the walls, off
// the end of the map) or falls below it fails the running level, through the flag the scene
// gives it, with the log line "Out of bounds". Once per way out: driving back in and out again
// writes it again.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

class GameObject;

// Where a truck may be: a grid of cells laid in the course's frame, 1 where it may stand.
struct PlayAreaMap {
    Vec3 centre{0.0f};    // world position of the grid's middle
    float heading = 0.0f;  // degrees: the grid's rows run along this heading
    float cellSize = 4.0f;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> inside;  // rows x columns, row-major
    float floor = 0.0f;  // world height below which the truck has fallen out

    bool contains(Vec3 world) const;
};

class PlayArea : public Behaviour {
public:
    std::shared_ptr<const PlayAreaMap> map;
    bool* failFlag = nullptr;  // the running level controller's isFailed

    void start() override;
    void update() override;

private:
    GameObject* truck_ = nullptr;  // the first object tagged "Player"
    bool out_ = false;
};
