/*
 * Samples a smooth curve through the waypoints once, at construction, then answers queries by
 * distance along it. `along` sums horizontal steps only, so climbing adds no length. at() finds
 * the two samples around a distance and blends their points; beside() steps sideways from that
 * result.
 */
#include "content/course_route.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

namespace {

constexpr float kSampleSpacing = 1.0f;  // metres between samples, about

Vec3 flatDirection(Vec3 from, Vec3 to, Vec3 fallback) {
    const Vec2 d{to.x - from.x, to.z - from.z};
    const float length = glm::length(d);
    // Points that coincide in plan have no heading, so the fallback avoids dividing by zero.
    return length > 1e-4f ? Vec3(d.x / length, 0.0f, d.y / length) : fallback;
}

// The right of a horizontal direction, in the course frame (x right when z is ahead).
Vec3 rightOf(Vec3 direction) { return {direction.z, 0.0f, -direction.x}; }

}  // namespace

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

RouteTrack::RouteTrack(std::span<const RouteWaypoint> waypoints) {
    assert(waypoints.size() >= 2);
    const std::size_t last = waypoints.size() - 1;
    // Signed, because the first span asks for index -1; clamping makes each end waypoint its own
    // missing neighbour.
    auto pointOf = [&](std::ptrdiff_t i) {
        return waypoints[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(last)))].point;
    };
    float along = 0.0f;
    Vec3 previous = waypoints.front().point;
    Vec3 direction{0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < last; ++i) {
        const auto s = static_cast<std::ptrdiff_t>(i);
        const RouteWaypoint& stretch = waypoints[i];
        const float span = glm::length(pointOf(s + 1) - pointOf(s));
        // A 10.4 m span gets 11 steps; at least one keeps the division for t valid when waypoints
        // coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / kSampleSpacing)));
        // Later spans skip k = 0, already stored as the previous span's end, so a joint keeps the
        // earlier waypoint's width and surface.
        for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const Vec3 point = catmullRom(pointOf(s - 1), pointOf(s), pointOf(s + 1), pointOf(s + 2), t);
            along += glm::length(Vec2(point.x - previous.x, point.z - previous.z));
            if (k > 0) direction = flatDirection(previous, point, direction);
            samples_.push_back({point, direction, along, stretch.width, stretch.surface, stretch.stretch});
            previous = point;
        }
    }
    // The first sample looks the way the track leaves it.
    if (samples_.size() > 1) samples_.front().direction = samples_[1].direction;
}

RouteSample RouteTrack::at(float along) const {
    // Added once only: on a 200 m track -5 becomes 195, while -250 is still negative and clamps to
    // 0.
    if (along < 0.0f) along += length();
    along = std::clamp(along, 0.0f, length());
    // The clamp to length(), the last sample's `along`, keeps this search from returning end().
    const auto next = std::lower_bound(samples_.begin(), samples_.end(), along,
                                       [](const RouteSample& s, float a) { return s.along < a; });
    if (next == samples_.begin()) return samples_.front();
    const RouteSample& b = *next;
    const RouteSample& a = *(next - 1);
    const float t = b.along > a.along ? (along - a.along) / (b.along - a.along) : 0.0f;
    RouteSample sample = a;
    sample.point = glm::mix(a.point, b.point, t);
    // Each sample stores the heading of the step arriving at it, so b's covers a to b. Width,
    // surface and stretch stay a's, even exactly at b.
    sample.direction = b.direction;
    sample.along = along;
    return sample;
}

Vec3 RouteTrack::beside(float along, float across) const {
    const RouteSample sample = at(along);
    return sample.point + rightOf(sample.direction) * across;
}
