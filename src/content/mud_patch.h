#pragma once
// A patch of mud on the track: a low rounded sheet that fills a zone's footprint, its outline
// ragged, its rim sloping down into the ground so the ground, not a straight box edge, draws
// where the mud ends.

#include <memory>
#include <string_view>

#include "platform/math.h"
#include "platform/render.h"

// How far below its top the rim sinks, metres: deeper than the track's bumps under a zone.
inline constexpr float kMudRimSink = 0.2f;

// A patch filling `size` (x across, z along, centred on the origin), its top at height `y`. Its
// ragged outline follows from `name`, so patches side by side differ and each is the same every load.
std::shared_ptr<Mesh> mudPatchMesh(Vec2 size, float y, std::string_view name);
