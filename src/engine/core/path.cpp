#include "platform/path.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The knot step between two points: the square root of their distance (centripetal, alpha 0.5).
float knotStep(Vec3 a, Vec3 b) {
    return std::sqrt(glm::length(b - a));
}

// a at ta to b at tb, at t; a coincident pair (ta == tb) is one point.
Vec3 blend(Vec3 a, float ta, Vec3 b, float tb, float t) {
    const float span = tb - ta;
    if (span <= 0.0f) return a;
    return a + (b - a) * ((t - ta) / span);
}

// The neighbour before point i that differs from it, or a mirror of the next distinct point
// past the path's start.
Vec3 distinctBefore(std::span<const Vec3> points, std::size_t i, Vec3 after) {
    for (std::size_t j = i; j-- > 0;) {
        if (points[j] != points[i]) return points[j];
    }
    return points[i] * 2.0f - after;
}

Vec3 distinctAfter(std::span<const Vec3> points, std::size_t i, Vec3 before) {
    for (std::size_t j = i + 1; j < points.size(); ++j) {
        if (points[j] != points[i]) return points[j];
    }
    return points[i] * 2.0f - before;
}

// Barry and Goldman's pyramid for the stretch p1 to p2, with its outer neighbours p0 and p3.
Vec3 stretchPoint(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float along) {
    const float t0 = 0.0f;
    const float t1 = t0 + knotStep(p0, p1);
    const float t2 = t1 + knotStep(p1, p2);
    const float t3 = t2 + knotStep(p2, p3);
    const float t = t1 + along * (t2 - t1);
    const Vec3 a1 = blend(p0, t0, p1, t1, t);
    const Vec3 a2 = blend(p1, t1, p2, t2, t);
    const Vec3 a3 = blend(p2, t2, p3, t3, t);
    const Vec3 b1 = blend(a1, t0, a2, t2, t);
    const Vec3 b2 = blend(a2, t1, a3, t3, t);
    return blend(b1, t1, b2, t2, t);
}

}  // namespace

Vec3 PathPointAt(std::span<const Vec3> points, float fraction) {
    if (points.empty()) return Vec3(0.0f);
    if (!(fraction > 0.0f)) return points.front();  // also NaN
    if (fraction >= 1.0f) return points.back();

    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) total += knotStep(points[i - 1], points[i]);
    if (total <= 0.0f) return points.front();

    float remaining = fraction * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float step = knotStep(points[i - 1], points[i]);
        if (step <= 0.0f) continue;
        if (remaining > step && i + 1 < points.size()) {
            remaining -= step;
            continue;
        }
        const Vec3 p1 = points[i - 1];
        const Vec3 p2 = points[i];
        const Vec3 p0 = distinctBefore(points, i - 1, p2);
        const Vec3 p3 = distinctAfter(points, i, p1);
        return stretchPoint(p0, p1, p2, p3, std::clamp(remaining / step, 0.0f, 1.0f));
    }
    return points.back();
}
