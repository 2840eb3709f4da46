// The edge of a ground course, dressed so it reads as a place: a fence where banks or hills
// rise, a fence along the crest where a ridge falls away, big stones at the foot of a valley's
// rock walls. Each side of the route is followed at a fixed distance from the track;
// the line breaks at bridges, where another stretch of the track comes close and round the
// course's own pieces.

#include <array>
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "content/course_dressing.h"
#include "content/props.h"
#include "platform/scene.h"

namespace {

struct EdgeDressing {
    PropKind kind;
    float spacing;      // metres between props along the edge; 0: no dressing
    float fromWall;     // metres from the foot of the walls (negative: nearer the track)
    bool runsAlong;     // laid end to end along the edge (a fence), else set one by one
    PropKind between;   // a smaller prop halfway between two of `kind` (when not along)
    float scale = 1.0f;  // of the kind's usual size, for props set one by one
};

// One row per TerrainForm, in its order.
constexpr std::array<EdgeDressing, 5> kEdges{{
    // Valley: stones fallen from the walls (rocks, not boulders: a valley's length of boulders
    // would cost more triangles in view than the whole ground).
    {PropKind::Rock, 9.0f, 1.0f, false, PropKind::Rock, 1.9f},
    {PropKind::Fence, 4.0f, -1.0f, true, PropKind::Fence},    // Banks: a fence before the bank
    {PropKind::Fence, 4.0f, -1.5f, true, PropKind::Fence},    // Hills
    {PropKind::Fence, 4.0f, -8.5f, true, PropKind::Fence},    // Ridge: on the crest, before the fall
    {PropKind::Fence, 0.0f, 0.0f, true, PropKind::Fence},     // Sky: nothing to dress
}};

constexpr float kStep = 1.0f;          // metres along the route between looks at the edge
constexpr float kClearOfPiece = 1.5f;  // metres kept between the dressing and a course's piece

struct Footprint {
    Vec2 centre;
    float radius;
};

std::vector<Footprint> footprintsOf(const CourseSite& site, std::span<const CoursePiece> pieces) {
    std::vector<Footprint> footprints;
    for (const CoursePiece& piece : pieces) {
        Vec3 size = piece.size;
        if (size == Vec3(0.0f)) size = piece.kind == PieceKind::Prop ? propSize(piece.prop) : Vec3(4.0f);
        const Vec3 spot = site.route.beside(piece.along, piece.across);
        footprints.push_back({{spot.x, spot.z}, 0.5f * std::max(size.x, size.z) + kClearOfPiece});
    }
    return footprints;
}

bool clearOf(const std::vector<Footprint>& footprints, Vec2 point) {
    for (const Footprint& footprint : footprints)
        if (glm::distance(point, footprint.centre) < footprint.radius) return false;
    return true;
}

// A varied but fixed look for the n-th stone: its turn and its size.
float turnOf(int n) { return std::fmod(static_cast<float>(n) * 137.5f, 360.0f); }
float sizeOf(int n) { return 0.8f + 0.45f * std::fmod(static_cast<float>(n) * 0.618034f, 1.0f); }

class EdgeLine {
public:
    EdgeLine(const CourseSite& site, const TerrainGrid& grid, const EdgeDressing& dressing, std::string name)
        : site_(site), grid_(grid), dressing_(dressing), name_(std::move(name)) {}

    // The next point of the edge, or a break in it (nullptr).
    void reach(const Vec3* point) {
        if (!point) {
            last_.reset();
            return;
        }
        if (!last_) {
            last_ = *point;
            if (!dressing_.runsAlong) placeStone(*point, dressing_.kind);
            return;
        }
        if (glm::distance(Vec2(point->x, point->z), Vec2(last_->x, last_->z)) < dressing_.spacing) return;
        if (dressing_.runsAlong)
            placeFence(*last_, *point);
        else {
            placeStone((*last_ + *point) * 0.5f, dressing_.between);
            placeStone(*point, dressing_.kind);
        }
        last_ = *point;
    }

private:
    Vec3 onGround(Vec3 point) const { return {point.x, grid_.heightAt({point.x, point.z}), point.z}; }

    void placeFence(Vec3 from, Vec3 to) {
        const Vec3 middle = onGround((from + to) * 0.5f);
        const Vec3 along = to - from;
        // The fence runs along its own x: turned so x follows the edge.
        const float yaw = site_.start.heading + glm::degrees(std::atan2(-along.z, along.x));
        placeProp(site_.scene, site_.root, name_ + std::to_string(++count_), dressing_.kind,
                  {.position = coursePoint(site_.start, middle), .yaw = yaw});
    }

    void placeStone(Vec3 at, PropKind kind) {
        ++count_;
        placeProp(site_.scene, site_.root, name_ + std::to_string(count_), kind,
                  {.position = coursePoint(site_.start, onGround(at)),
                   .yaw = turnOf(count_),
                   .size = {dressing_.scale * sizeOf(count_), 0.0f, 0.0f}});
    }

    const CourseSite& site_;
    const TerrainGrid& grid_;
    const EdgeDressing& dressing_;
    std::string name_;
    std::optional<Vec3> last_;
    int count_ = 0;
};

}  // namespace

void dressEnclosure(const CourseSite& site, const std::string& name, const TerrainGrid& grid, TerrainForm form,
                    std::span<const CoursePiece> pieces) {
    const EdgeDressing& dressing = kEdges[static_cast<std::size_t>(form)];
    if (dressing.spacing <= 0.0f) return;
    const std::vector<Footprint> footprints = footprintsOf(site, pieces);
    const float length = site.route.length();
    for (const float side : {-1.0f, 1.0f}) {
        EdgeLine line(site, grid, dressing, name + (side < 0.0f ? "Left" : "Right"));
        for (float along = 0.0f; along <= length; along += kStep) {
            const RouteSample track = site.route.at(along);
            const float across = wallStart(form, track.width * 0.5f) + dressing.fromWall;
            const Vec3 point = site.route.beside(along, side * across);
            const Vec2 flat{point.x, point.z};
            // Where the track bends back on itself the edge would cross it: the line breaks there.
            const bool open = track.stretch == StretchKind::Ground && grid.distanceAt(flat) > across - 1.0f &&
                              clearOf(footprints, flat);
            line.reach(open ? &point : nullptr);
        }
    }
}
