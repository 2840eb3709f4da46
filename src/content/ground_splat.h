#pragma once
// The terrain mesh's vertex colours from its heightfield's cell surfaces: how much of each detail
// layer the ground shows at each sample, for the terrain shader. A colour is white less the
// weights (firm dirt in red, wet mud in green, gravel in blue, rock in alpha), so white, a mesh
// without colours, is untouched meadow (grass, and rock where it is steep).

#include <vector>

#include "platform/math.h"

struct ColliderGeometry;

// One colour per sample of `field` (rows x columns); empty when the field has no cell surfaces.
std::vector<Vec4> groundSplat(const ColliderGeometry& field);
