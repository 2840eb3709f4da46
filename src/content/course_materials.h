#pragma once
// One material of each kind, shared by every course of the scene being built.

#include <memory>

#include "platform/render.h"

struct CourseMaterials {
    std::shared_ptr<Material> terrain;
    std::shared_ptr<Material> farLand;
    std::shared_ptr<Material> bay;
    std::shared_ptr<Material> barrier;
    std::shared_ptr<Material> water;
    std::shared_ptr<Material> mud;
    std::shared_ptr<Material> concrete;
    std::shared_ptr<Material> planks;
    std::shared_ptr<Material> steel;
};

const CourseMaterials& courseMaterials();
