#pragma once
// Smooth paths through control points: the courses' routes, the clods' path round a tyre.

#include <span>

#include "platform/math.h"

// The point at `fraction` (0 to 1, held to it) of the centripetal Catmull-Rom path through
// `points`, in order: 0 is the first point, 1 the last, and the path passes through every point.
// The fraction runs along the curve's knot parameter (the sum of the square roots of the
// distances between neighbouring points), so long stretches take a larger share than short
// ones. Repeated points are allowed (they add nothing to the path); one point gives that point,
// none gives the origin.
//
// Centripetal rather than uniform: with points unevenly spaced (a route's long straight next to a
// tight bend, the clods' points round a tyre), the uniform curve overshoots and can loop or cusp
// inside a stretch, taking a route off its road; the centripetal one never does and stays close
// to the lines between the points.
Vec3 PathPointAt(std::span<const Vec3> points, float fraction);
