/*
 * Turns the piece rows of a course into game objects in the scene. buildPiece works out a world
 * position and heading from the route, picks a builder from a table indexed by the piece's kind,
 * and that builder creates the object with its tag, collider and mesh. Hazards, zones and the goal
 * are tagged trigger boxes, while ramps, blocks and humps are solid concrete that is also handed
 * to the site's groundRule when there is one. The table must stay in the order of PieceKind, since
 * nothing but position links the two.
 */
#include "content/course_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>

#include "content/material_set.h"
#include "content/mesh_shapes.h"
#include "content/mud_patch.h"
#include "content/props.h"
#include "content/water_sheet.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr float kPitSurfaceHeight = 0.12f;  // water and mud sit just above the ground
constexpr float kWaterTop = 0.15f;
constexpr Vec3 kGoalSize{9.0f, 4.0f, 12.0f};
constexpr float kBayLineWidth = 0.18f;  // metres of white paint
constexpr float kBankPiece = 5.0f;      // metres: a water's bank is made of pieces about this long

// Takes both pointers by value and moves them in, so a caller may pass a fresh mesh or a shared
// material alike.
void addRenderer(GameObject& object, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> look) {
    auto& renderer = object.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(look);
}

// Cast concrete, its picture two metres a repeat on every face, stained by the soil splashed
// up its foot.
std::shared_ptr<const Mesh> concrete(std::shared_ptr<Mesh> mesh) {
    constexpr float kMetresPerPicture = 2.0f;
    constexpr float kStainedHeight = 1.2f;
    constexpr Vec4 kSoil{0.50f, 0.42f, 0.33f, 1.0f};  // linear light, times the concrete's colour
    // The mesh is changed in place while it is still mutable; the return type then makes it const
    // for the renderers.
    layPictureInMetres(*mesh, kMetresPerPicture);
    stainTowardsFoot(*mesh, kStainedHeight, kSoil);
    return mesh;
}

// A bay's lines in worn paint, its picture a metre and a half a repeat along them.
std::shared_ptr<const Mesh> bayLines(Vec2 size) {
    constexpr float kMetresPerPicture = 1.5f;
    auto mesh = bayLinesMesh(size, kBayLineWidth, 0.09f);
    layPictureInMetres(*mesh, kMetresPerPicture);
    return mesh;
}

// Raises the box by half its height so that it stands on the object's origin: a height of 4 gives
// a centre at 2 and a span from 0 to 4. The collider is returned so a caller can still set its
// surface.
Collider& addBox(GameObject& object, Vec3 size, bool isTrigger) {
    auto& collider = object.addComponent<Collider>();
    collider.shape = ColliderShape::Box;
    collider.size = size;
    collider.center = {0.0f, size.y * 0.5f, 0.0f};
    collider.isTrigger = isTrigger;
    return collider;
}

// A trigger volume of `size` tagged `tag` under `parent`, drawn, when `look` is given, as a
// patch of it (mud) over its footprint.
GameObject& addZone(Scene& scene, GameObject& parent, const std::string& name, const char* tag, Vec3 size,
                    const std::shared_ptr<Material>& look) {
    // The zone is given no transform of its own; it relies on its parent for place and heading.
    GameObject& zone = scene.createObject(name, &parent);
    zone.setTag(tag);
    addBox(zone, size, true);
    // Mud is laid at 0.12 + 0.04 = 0.16 m. Without a look the zone is a bare trigger, and the
    // caller may add a renderer of its own.
    if (look) addRenderer(zone, mudPatchMesh({size.x, size.z}, kPitSurfaceHeight + 0.04f, name), look);
    return zone;
}

// The usual size replaces the given one only when all three extents are exactly zero; a size with
// one zero extent is used as it stands.
Vec3 sizeOr(Vec3 size, Vec3 usual) { return size == Vec3(0.0f) ? usual : size; }

// Where a piece goes: a world position and heading under the course's root (at the origin).
struct Spot {
    Vec3 position;
    float heading;
};

// Only the heading is set, so a piece stands upright even where the track slopes.
GameObject& placed(const CourseSite& site, const std::string& name, Spot spot) {
    GameObject& object = site.scene.createObject(name, &site.root);
    object.transform().setPosition(spot.position);
    object.transform().setEulerAngles({0.0f, spot.heading, 0.0f});
    return object;
}

using PieceBuild = void (*)(const CourseSite&, const std::string&, const CoursePiece&, Spot);

// The goal's own object carries the tag, the trigger and the painted lines; the glowing sheet and
// the flags are its children.
void buildGoal(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    const Vec3 size = sizeOr(piece.size, kGoalSize);
    object.setTag("parking");
    addBox(object, size, true);
    GameObject& bay = site.scene.createObject(name + "Bay", &object);
    // The sheet is 0.06 m thick about a centre at 0.05, so its top is at 0.08 m, just under the
    // lines at 0.09. Raising it would bury them.
    addRenderer(bay, boxMesh({size.x, 0.06f, size.z}, {0.0f, 0.05f, 0.0f}), materialSet().bay);
    // Painted lines just over the glowing sheet, drawn by the goal's own object (it has none else).
    addRenderer(object, bayLines({size.x, size.z}), materialSet().bayLines);
    // The renderer was added by the call just above, so the lookup finds it.
    object.getComponent<MeshRenderer>()->castShadows = false;
    // At the usual size the flags stand at x -5.1 and 5.1 and z 6: the far corners, 0.6 m outside
    // the trigger.
    for (const float side : {-1.0f, 1.0f})
        placeProp(site.scene, object, name + (side < 0.0f ? "FlagLeft" : "FlagRight"), PropKind::GoalFlag,
                  {.position = {side * (size.x * 0.5f + 0.6f), 0.0f, size.z * 0.5f}});
}

// Reeds and stones along the edges of a water of `size`: its two sides (along z) and, for a pit
// the route does not cross, its two ends as well. Pieces of about 5 m, each scaled to fit.
void addWaterBanks(const CourseSite& site, GameObject& water, const std::string& name, Vec3 size, bool ends) {
    // The prop's usual width turns a piece's length into a scale, and its usual depth sets how far
    // out the bank stands.
    const Vec3 usual = propSize(PropKind::WaterBank);
    int count = 0;
    auto edge = [&](Vec3 middle, float length, float yaw) {
        // Rounds to the nearest count: 8 m gives two pieces of 4 m, 12 m gives two of 6 m. The
        // minimum of one keeps a very short edge from dividing by zero.
        const int pieces = std::max(1, static_cast<int>(std::lround(length / kBankPiece)));
        const float piece = length / static_cast<float>(pieces);
        // The edge's direction follows from its yaw. Comparing floats exactly works because the
        // calls below pass exactly 90, -90, 180 or 0.
        const Vec3 along = std::abs(yaw) == 90.0f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(1.0f, 0.0f, 0.0f);
        for (int i = 0; i < pieces; ++i) {
            // Steps from the edge's middle to the centre of each piece: two pieces on 8 m stand at
            // -2 and 2.
            const Vec3 at = middle + along * ((static_cast<float>(i) + 0.5f) * piece - length * 0.5f);
            // The size's x is a ratio to the usual width here, not metres.
            placeProp(site.scene, water, name + "Bank" + std::to_string(++count), PropKind::WaterBank,
                      {.position = at, .yaw = yaw, .size = {piece / usual.x, 0.0f, 0.0f}});
        }
    };
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // The centre lies 0.3 of the bank's depth outside the water, so a bank centred on its
        // origin still laps over the edge by 0.2 of its depth and hides the seam.
        edge({side * (hx + usual.z * 0.3f), 0.0f, 0.0f}, size.z, side * 90.0f);
        if (ends) edge({0.0f, 0.0f, side * (hz + usual.z * 0.3f)}, size.x, side < 0.0f ? 180.0f : 0.0f);
    }
}

// placeProp creates the object, so the tag goes on the reference it returns.
void buildObstacle(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    const Vec3 size = sizeOr(piece.size, propSize(PropKind::StripedBarrier));
    placeProp(site.scene, site.root, name, PropKind::StripedBarrier,
              {.position = spot.position, .yaw = spot.heading, .size = size})
        .setTag("Enemy");
}

// Two triggers of one size lie over each other: the outer is tagged enemy2, its child Water or
// Mud. A truck that enters the hazard therefore also enters the volume for the wheels' spray or
// mud.
void buildHazard(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot, bool water) {
    GameObject& object = placed(site, name, spot);
    object.setTag("enemy2");
    const Vec3 size = sizeOr(piece.size, {8.0f, 1.5f, 8.0f});
    addBox(object, size, true);
    const MaterialSet& looks = materialSet();
    GameObject& zone = addZone(site.scene, object, name + (water ? "Water" : "Mud"), water ? "Water" : "Mud", size,
                               water ? nullptr : looks.mud);
    // Mud was already drawn by addZone; water was given no look there, so its sheet and banks are
    // added here.
    if (!water) return;
    addRenderer(zone, waterSheetMesh({size.x, size.z}, kWaterTop), looks.water);
    addWaterBanks(site, object, name, size, true);
}
// This and the mud version below only fix the flag, so that both fit the PieceBuild signature the
// table needs.
void buildWaterHazard(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    buildHazard(site, name, piece, spot, true);
}
void buildMudHazard(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    buildHazard(site, name, piece, spot, false);
}

// Nested like a hazard: the outer volume is tagged truckdrag, and a child of the same size is
// tagged Mud and draws the patch.
void buildDragZone(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    object.setTag("truckdrag");
    const Vec3 size = sizeOr(piece.size, {9.0f, 1.5f, 8.0f});
    addBox(object, size, true);
    addZone(site.scene, object, name + "Mud", "Mud", size, materialSet().mud);
}

void buildMudZone(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    object.setTag("Mud");
    const Vec3 size = sizeOr(piece.size, {9.0f, 1.5f, 8.0f});
    addBox(object, size, true);
    // One tag is enough here, so the same object is both trigger and patch, laid at 0.07 m, lower
    // than the mud of hazards and drag zones.
    addRenderer(object, mudPatchMesh({size.x, size.z}, 0.07f, name), materialSet().mud);
}

// Has no renderer: the zone is an unseen trigger, and whatever should show there needs a piece of
// its own.
void buildMudoffZone(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    object.setTag("Mudoff");
    addBox(object, sizeOr(piece.size, {9.0f, 1.5f, 3.0f}), true);
}

void buildWaterZone(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    object.setTag("Water");
    const Vec3 size = sizeOr(piece.size, {9.0f, 1.2f, 8.0f});
    addBox(object, size, true);
    addRenderer(object, waterSheetMesh({size.x, size.z}, kWaterTop), materialSet().water);
    // No banks at the two ends, which lie across the route, so the truck's way in and out stays
    // open.
    addWaterBanks(site, object, name, size, false);
}

// Collider and mesh are both made from the same size, so the wheels meet the slope that is drawn;
// a change to one must be made to the other.
void buildRamp(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    const Vec3 size = sizeOr(piece.size, {8.0f, 1.5f, 8.0f});
    auto& collider = object.addComponent<Collider>();
    collider.shape = ColliderShape::ConvexHull;
    collider.surface = SurfaceKind::Concrete;
    auto geometry = std::make_shared<ColliderGeometry>();
    geometry->points = wedgeCorners(size);
    collider.geometry = std::move(geometry);
    addRenderer(object, concrete(wedgeMesh(size)), materialSet().concrete);
    if (site.groundRule) site.groundRule(object);
}

void buildBlock(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    GameObject& object = placed(site, name, spot);
    const Vec3 size = sizeOr(piece.size, {8.0f, 1.0f, 4.0f});
    addBox(object, size, false).surface = SurfaceKind::Concrete;
    // The mesh centre repeats the one addBox gives the collider, half the height up, so the two
    // coincide.
    addRenderer(object, concrete(boxMesh(size, {0.0f, size.y * 0.5f, 0.0f})), materialSet().concrete);
    if (site.groundRule) site.groundRule(object);
}

// The three parts of a hump stand on one base, the lowest point of the track under them, so
// its edges meet the track and its top is flat however the track slopes.
void buildHump(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    constexpr float kUp = 10.0f, kTop = 2.0f, kDown = 6.0f, kSink = 0.3f;
    // Lengths along the route are fixed above, so only the width and height of the size are used,
    // and a z given in the row has no effect.
    const Vec3 size = sizeOr(piece.size, {8.0f, 1.5f, 0.0f});
    float base = site.route.at(piece.along).point.y;
    // Looks at the track at each metre under the hump, from 11 m before its middle to 7 m past it,
    // for the lowest point.
    for (float d = -kUp - kTop * 0.5f; d <= kTop * 0.5f + kDown; d += 1.0f)
        base = std::min(base, site.route.at(piece.along + d).point.y);
    // Sinking the base keeps the ramps' thin ends from hovering over the track.
    base -= kSink;
    // Makes the top stand size.y above the track at the hump's middle. With the track at 2.0
    // there, a lowest point of 1.6 and a height of 1.5, the base is 1.3, the rise 2.2 and the top
    // 3.5.
    const float rise = site.route.at(piece.along).point.y + size.y - base;
    GameObject& hump = placed(site, name, spot);
    // Replaces the height set by placed: the hump moves down from its spot to the base, by 0.7 m
    // in that example, and any lift in the spot is kept.
    hump.transform().setPosition(spot.position + Vec3(0.0f, base - site.route.at(piece.along).point.y, 0.0f));
    const MaterialSet& looks = materialSet();
    struct Part {
        const char* name;
        float centre;  // metres along the hump from its top's middle
        Vec3 size;
        float yaw;
        bool wedge;
    };
    // The centres make the parts meet: the way up covers -11 to -1, the top -1 to 1 and the way
    // down 1 to 7. The last is turned by 180 so its high end faces the top. Changing a length
    // moves these with it.
    const Part parts[] = {{"RampUp", -(kTop + kUp) * 0.5f, {size.x, rise, kUp}, 0.0f, true},
                          {"Top", 0.0f, {size.x, rise, kTop}, 0.0f, false},
                          {"RampDown", (kTop + kDown) * 0.5f, {size.x, rise, kDown}, 180.0f, true}};
    for (const Part& part : parts) {
        GameObject& object = site.scene.createObject(name + part.name, &hump);
        // Local values, so the parts follow the hump's position and heading.
        object.transform().setLocalPosition({0.0f, 0.0f, part.centre});
        object.transform().setLocalEulerAngles({0.0f, part.yaw, 0.0f});
        auto& collider = object.addComponent<Collider>();
        collider.surface = SurfaceKind::Concrete;
        if (part.wedge) {
            collider.shape = ColliderShape::ConvexHull;
            auto geometry = std::make_shared<ColliderGeometry>();
            geometry->points = wedgeCorners(part.size);
            collider.geometry = std::move(geometry);
            addRenderer(object, concrete(wedgeMesh(part.size)), looks.concrete);
        } else {
            collider.shape = ColliderShape::Box;
            collider.size = part.size;
            collider.center = {0.0f, part.size.y * 0.5f, 0.0f};
            addRenderer(object, concrete(boxMesh(part.size, collider.center)), looks.concrete);
        }
        // Applied to each part, because the colliders are on the parts and the hump object has
        // none.
        if (site.groundRule) site.groundRule(object);
    }
}

// The size goes through unchanged, zero included; no usual size is filled in here.
void buildProp(const CourseSite& site, const std::string& name, const CoursePiece& piece, Spot spot) {
    placeProp(site.scene, site.root, name, piece.prop, {.position = spot.position, .yaw = spot.heading, .size = piece.size});
}

struct PieceBuilder {
    const char* name;
    PieceBuild build;
};

// One row per PieceKind, in its order.
constexpr std::array<PieceBuilder, 12> kPieceBuilders{{
    {"Goal", buildGoal},
    {"Obstacle", buildObstacle},
    {"WaterPit", buildWaterHazard},
    {"MudPit", buildMudHazard},
    {"DragZone", buildDragZone},
    {"MudZone", buildMudZone},
    {"MudoffZone", buildMudoffZone},
    {"Ford", buildWaterZone},
    {"Ramp", buildRamp},
    {"Block", buildBlock},
    {"Hump", buildHump},
    {"Prop", buildProp},
}};

// The enum's value is the index, Goal 0 to Prop 11, with no range check. A new kind needs its row
// at the same place in the table.
const PieceBuilder& builderOf(PieceKind kind) { return kPieceBuilders[static_cast<std::size_t>(kind)]; }

}  // namespace

// The result is in the start frame, not the world; buildPiece converts it. Without terrain the
// route's height is kept, and the lift is added last in either case.
Vec3 pieceSpot(const RouteTrack& route, const TerrainGrid* ground, float along, float across, float lift) {
    const RouteSample track = route.at(along);
    Vec3 spot = route.beside(along, across);
    // On a track 8 m wide, 4 m across still takes the track's height, while 6 m takes the
    // terrain's. Beside a deck or a gap the route's height is kept as well, since the terrain
    // there is not levelled to it.
    const bool onTrack = std::abs(across) <= track.width * 0.5f || track.stretch != StretchKind::Ground;
    if (ground && !onTrack) spot.y = ground->heightAt({spot.x, spot.z});
    spot.y += lift;
    return spot;
}

// Measured from z towards x, so a route running straight ahead adds 0 and one running right adds
// 90. A start heading of 30, a route to the right and a yaw of 180 give 300; the sum is not
// wrapped to 360.
float pieceHeading(const CourseSite& site, float along, float yaw) {
    const Vec3 direction = site.route.at(along).direction;
    return site.start.heading + glm::degrees(std::atan2(direction.x, direction.z)) + yaw;
}

void buildPiece(const CourseSite& site, const std::string& name, const CoursePiece& piece) {
    const Spot spot{coursePoint(site.start, pieceSpot(site.route, site.ground, piece.along, piece.across, piece.lift)),
                    pieceHeading(site, piece.along, piece.yaw)};
    builderOf(piece.kind).build(site, name, piece, spot);
}

// Points to a string literal in the table, so the caller may keep it and must not free it.
const char* pieceKindName(PieceKind kind) { return builderOf(kind).name; }
