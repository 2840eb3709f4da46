#pragma once
// The surface of a ford or a water pit: a flat sheet whose vertex colours lay out its depth, so
// the water's shading shows a shallow, see-through edge with foam along it and a darker middle.

#include <memory>

#include "platform/math.h"
#include "platform/render.h"

// How far in from its edge the water reaches its full murk, metres.
inline constexpr float kWaterShoreWidth = 0.9f;
// The vertex alpha at the water's very edge: it rises to 1 at kWaterShoreWidth in. The water's
// shading reads one less this as how near the shore a point is.
inline constexpr float kWaterEdgeAlpha = 0.35f;

// A sheet of `size` (x across, z along) centred on the origin at height `y`, facing up. Colours:
// rgb is a tint from 1 at the shore to darker where the water is deepest, its middle; alpha falls
// from 1 to kWaterEdgeAlpha over the last kWaterShoreWidth to the edge.
std::shared_ptr<Mesh> waterSheetMesh(Vec2 size, float y);
