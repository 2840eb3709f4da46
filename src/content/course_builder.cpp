#include "content/course_builder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/course_dressing.h"
#include "content/material_set.h"
#include "content/course_pieces.h"
#include "content/course_route.h"
#include "content/course_terrain.h"
#include "content/heightfield_piece.h"
#include "content/ground_splat.h"
#include "content/mesh_shapes.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "play/PlayArea.h"

namespace {

constexpr float kFallenBelowTrack = 12.0f;  // metres under the lowest track: out of the world
constexpr float kSkyFloorBelow = 10.0f;     // a truck that falls this far below the lowest deck is lost
constexpr int kGroundPieceCells = 32;       // the ground is drawn in pieces of 128 m, each culled alone
// Pieces far away are drawn with every second, then every fourth sample inside (their rims keep
// all, so no crack opens): below these sizes on screen (radius over distance), about 250 m and
// 500 m from a piece's middle, where a 4 m cell is a few pixels; nearer where the coarse piece
// strays from the full one by no more than about two pixels (flat land).
constexpr float kHalfDetailBelow = 0.36f;
constexpr float kQuarterDetailBelow = 0.18f;
constexpr float kMostPixelsOfError = 2.0f;
// A change of a whole ground layer's weight shows as much as this many metres of height.
constexpr float kLayerChangeMetres = 1.0f;

// Below which screen size the piece `span` drawn every `step` samples may stand in for the full
// one: `farthest` at the latest, sooner where it strays little.
float coarseBelow(const Mesh& whole, int columns, GridSpan span, int step, float radius, float farthest) {
    const PieceError error = heightfieldPieceError(whole, columns, span, step);
    const float metres = std::max({error.height, error.colour * kLayerChangeMetres, 1e-3f});
    return std::max(farthest, radius * kMostPixelsOfError / (metres * kViewPixelsPerRadian));
}

void buildGround(const CourseSite& site, const std::string& name, const TerrainGrid& grid) {
    GameObject& ground = site.scene.createObject(name, &site.root);
    ground.transform().setPosition(coursePoint(site.start, {grid.centre.x, 0.0f, grid.centre.y}));
    ground.transform().setEulerAngles({0.0f, site.start.heading, 0.0f});
    auto geometry = std::make_shared<ColliderGeometry>();
    geometry->columns = grid.columns;
    geometry->rows = grid.rows;
    geometry->cellSize = grid.cellSize;
    geometry->heights = grid.heights;
    geometry->cellSurfaces = grid.cells;
    auto& collider = ground.addComponent<Collider>();
    collider.shape = ColliderShape::Heightfield;
    collider.friction = 0.9f;
    std::shared_ptr<Mesh> whole = heightfieldMesh(grid.rows, grid.columns, grid.cellSize, grid.heights);
    whole->colors = groundSplat(*geometry);
    int index = 0;
    for (const GridSpan& span : heightfieldSpans(grid.rows, grid.columns, kGroundPieceCells)) {
        GameObject& part = site.scene.createObject(name + "Piece" + std::to_string(++index), &ground);
        auto& renderer = part.addComponent<MeshRenderer>();
        renderer.mesh = heightfieldPiece(*whole, grid.columns, span, 1);
        const float radius = glm::length(renderer.mesh->boundsMax - renderer.mesh->boundsMin) * 0.5f;
        const float half = coarseBelow(*whole, grid.columns, span, 2, radius, kHalfDetailBelow);
        const float quarter = std::min(half, coarseBelow(*whole, grid.columns, span, 4, radius, kQuarterDetailBelow));
        renderer.lods = {{heightfieldPiece(*whole, grid.columns, span, 2), half},
                         {heightfieldPiece(*whole, grid.columns, span, 4), quarter}};
        renderer.material = materialSet().terrain;
    }
    collider.geometry = std::move(geometry);
    if (site.groundRule) site.groundRule(ground);
}

void addPlayArea(const CourseSite& site, const TerrainGrid& grid, float floorBelow, bool* failFlag) {
    auto map = std::make_shared<PlayAreaMap>();
    map->centre = coursePoint(site.start, {grid.centre.x, 0.0f, grid.centre.y});
    map->heading = site.start.heading;
    map->cellSize = grid.cellSize;
    map->columns = grid.columns;
    map->rows = grid.rows;
    map->inside = grid.playable;
    map->floor = coursePoint(site.start, {0.0f, grid.lowestTrack - floorBelow, 0.0f}).y;
    auto& area = site.root.addComponent<PlayArea>();
    area.map = std::move(map);
    area.failFlag = failFlag;
}

}  // namespace

Vec3 coursePoint(CourseStart start, Vec3 offset) {
    const Vec3 ground = start.position - Vec3(0.0f, kStartAboveGround, 0.0f);
    return ground + quatFromEuler({0.0f, start.heading, 0.0f}) * offset;
}

Vec3 courseGoalPoint(const CourseRow& row, CourseStart start) {
    const RouteTrack route(row.route);
    const CoursePiece& goal = goalOf(row);
    return coursePoint(start, pieceSpot(route, nullptr, goal.along, goal.across, goal.lift));
}

GameObject& buildCourse(Scene& scene, const std::string& rootName, const CourseRow& row, CourseStart start,
                        const CourseRules& rules) {
    GameObject& root = scene.createObject(rootName);
    root.setActive(false);
    if (!rules.laidOut) return root;
    const RouteTrack route(row.route);
    const TerrainGrid grid = shapeTerrain(row.terrain, route);
    const bool sky = row.terrain.form == TerrainForm::Sky;
    const CourseSite site{scene, root, route, sky ? nullptr : &grid, start, rules.groundRule};

    if (!sky) buildGround(site, rootName + "Ground", grid);
    buildFarLand(site, rootName + "FarLand", grid, row.terrain);
    buildDecks(site, rootName);
    int index = 0;
    for (const CoursePiece& piece : row.pieces) {
        ++index;
        const std::string kind = pieceKindName(piece.kind);
        buildPiece(site, rootName + kind + (piece.kind == PieceKind::Goal ? "" : std::to_string(index)), piece);
    }
    if (!sky) scatterVegetation(site, rootName + "Plant", grid, row.scatter, row.terrain.form);
    if (!sky) dressEnclosure(site, rootName + "Edge", grid, row.terrain.form, row.pieces);
    addPlayArea(site, grid, sky ? kSkyFloorBelow : kFallenBelowTrack, rules.failFlag);
    return root;
}
