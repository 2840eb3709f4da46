#pragma once
// Materials made in code for the level scenes.

#include <memory>

#include "platform/render.h"

std::shared_ptr<Material> makeMaterial(const char* name, Surface surface, Vec4 color, float glossiness);
