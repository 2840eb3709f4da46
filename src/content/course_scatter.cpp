#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/course_dressing.h"
#include "content/props.h"
#include "platform/scene.h"

namespace {

constexpr float kClearOfTrack = 2.5f;  // metres between the track's edge and anything scattered
constexpr float kClearOfGoal = 12.0f;
constexpr float kClearOfStart = 25.0f;  // the view ahead from the start stays open

// A small fixed sequence per course, so a course looks the same on every run whatever the seed.
class Scatterer {
public:
    explicit Scatterer(const std::string& name) {
        for (const char ch : name) state_ = (state_ ^ static_cast<std::uint8_t>(ch)) * 16777619u;
    }
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float between(float low, float high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_ = 2166136261u;
};

struct ScatterBand {
    PropKind kind;
    float Scatter::*density;
    float inner;  // metres beyond the verge (negative: inside the walls' foot)
    float outer;
};

// Where each kind grows, measured from the foot of the walls.
constexpr std::array<ScatterBand, 5> kBands{{
    {PropKind::Conifer, &Scatter::trees, -2.0f, 28.0f},
    {PropKind::BroadleafTree, &Scatter::trees, -4.0f, 18.0f},
    {PropKind::Bush, &Scatter::bushes, -8.0f, 6.0f},
    {PropKind::GrassTuft, &Scatter::bushes, -9.0f, 2.0f},
    {PropKind::Rock, &Scatter::rocks, -8.0f, 14.0f},
}};

}  // namespace

void scatterVegetation(const CourseSite& site, const std::string& name, const TerrainGrid& grid, const Scatter& scatter,
                       TerrainForm form) {
    Scatterer random(name);
    const float length = site.route.length();
    int index = 0;
    for (const ScatterBand& band : kBands) {
        const int count = static_cast<int>(scatter.*band.density * length / 100.0f * 2.0f);
        for (int i = 0; i < count; ++i) {
            const float along = random.between(0.0f, length);
            const RouteSample track = site.route.at(along);
            const float foot = wallStart(form, track.width * 0.5f);
            const float side = random.next() < 0.5f ? -1.0f : 1.0f;
            const float across = side * std::max(track.width * 0.5f + kClearOfTrack, foot + random.between(band.inner, band.outer));
            const Vec3 spot = pieceSpot(site.route, &grid, along, across, 0.0f);
            if (grid.distanceAt({spot.x, spot.z}) < track.width * 0.5f + kClearOfTrack) continue;
            if (length - along < kClearOfGoal || along < kClearOfStart) continue;
            placeProp(site.scene, site.root, name + std::to_string(++index), band.kind,
                      {.position = coursePoint(site.start, spot),
                       .yaw = random.between(0.0f, 360.0f),
                       .size = {random.between(0.75f, 1.3f), 0.0f, 0.0f}});
        }
    }
}
