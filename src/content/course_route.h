#pragma once
// A course's route as the truck drives it: the Catmull-Rom track through the row's waypoints,
// sampled about every metre, in the start frame of the course (x right, z ahead, y up).

#include <span>
#include <vector>

#include "content/course_data.h"
#include "platform/math.h"

struct RouteSample {
    Vec3 point;      // the track's centre, start frame, metres
    Vec3 direction;  // horizontal unit vector along the track
    float along;     // metres from the start
    float width;     // metres of track
    SurfaceKind surface;
    StretchKind stretch;
};

class RouteTrack {
public:
    explicit RouteTrack(std::span<const RouteWaypoint> waypoints);

    float length() const { return samples_.back().along; }
    // The track `along` metres from the start (negative: back from the end), held to its ends.
    RouteSample at(float along) const;
    // The point `across` metres to the right of the track there.
    Vec3 beside(float along, float across) const;
    const std::vector<RouteSample>& samples() const { return samples_; }

private:
    std::vector<RouteSample> samples_;
};

// Uniform Catmull-Rom between p1 and p2 at t in [0, 1], p0 and p3 their neighbours.
Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);
