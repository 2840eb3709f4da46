#include "content/materials.h"

std::shared_ptr<Material> makeMaterial(const char* name, Surface surface, Vec4 color, float glossiness) {
    auto made = std::make_shared<Material>();
    made->name = name;
    made->surface = surface;
    made->color = color;
    made->glossiness = glossiness;
    return made;
}
