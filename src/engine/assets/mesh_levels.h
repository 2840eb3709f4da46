#pragma once
// Meshes made ready to draw: triangles reordered for the vertex cache, and simpler meshes for a
// distance made by meshoptimizer's simplifier.

#include <vector>

#include "platform/render.h"

namespace engine {

// Reorders `mesh`'s triangles for the GPU's vertex cache and its vertices for fetching.
void optimiseForDrawing(Mesh& mesh);

// Up to two simpler meshes of `mesh` (about a half and a fifth of its triangles), each kept only
// when it saves at least a quarter of the triangles of the one before. Meshes under 64 triangles
// get none.
std::vector<MeshLevel> makeDistanceLevels(const Mesh& mesh);

// Whether makeDistanceLevels makes any: a process that draws nothing (the headless runner) turns
// them off, as they are only ever drawn. On by default.
void setDistanceLevelsMade(bool made);

}  // namespace engine
