/*
 * Drives a newly built truck through scripted manoeuvres in simulated time and turns each into a
 * measured figure. Every manoeuvre loads an empty scene with the truck in it, lays its own ground,
 * and runs a second of frames so that the truck settles before anything is measured. Input goes
 * through the global Driver, which keeps the last held input until it is replaced or released. The
 * truck pointer belongs to the current scene and is replaced by the next manoeuvre, so the helpers
 * work only after a scene has been set up. The last routine runs all manoeuvres in turn and judges
 * each result against its range.
 */
#include "app/truck_proving_ground.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/level_scene_parts.h"
#include "content/truck_builder.h"
#include "engine/core/runtime.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

namespace {

constexpr char kSceneName[] = "TruckProvingGround";
constexpr int kBuildIndex = 900;  // out of the game's range
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGravity = 9.81;
// Sets both the ledge's height and the truck's starting height, so the truck starts level with the
// top.
constexpr float kDropHeight = 3.0f;

// The scene's builder adds nothing, so each manoeuvre supplies its own ground and truck.
void emptyScene(Scene&) {}

// A box collider given by its centre and full side lengths; it is turned about that centre.
GameObject& solid(Scene& scene, const char* name, Vec3 center, Vec3 size, Vec3 euler = Vec3(0.0f)) {
    GameObject& object = scene.createObject(name);
    object.transform().setPosition(center);
    object.transform().setEulerAngles(euler);
    object.addComponent<Collider>().size = size;
    return object;
}

// Level ground of `size` (x, z) with its top at y = `top`.
Collider& flatGround(Scene& scene, Vec3 center, Vec2 size, float top = 0.0f) {
    // The slab is 1 m thick, so its centre lies half a metre below the top: top 0 gives y = -0.5.
    // The height in `center` is not used.
    return *solid(scene, "Ground", {center.x, top - 0.5f, center.z}, {size.x, 1.0f, size.y})
                .getComponent<Collider>();
}

// Height is left out, so the body's rise or dip on its springs adds nothing to a distance.
double horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(double(a.x - b.x), double(a.z - b.z)); }

double degreesBetween(Vec3 a, Vec3 b) {
    // Both vectors must have a length above zero, as normalizing a zero vector gives no direction.
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    // Rounding can push the cosine of two parallel vectors just past 1, where acos would return
    // NaN.
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

}  // namespace

const char* provingSurfaceName(ProvingSurface surface) {
    switch (surface) {
        case ProvingSurface::Firm: return "firm ground";
        case ProvingSurface::Mud: return "mud";
        case ProvingSurface::Water: return "water";
        case ProvingSurface::Wet: return "wet ground";
    }
    return "?";
}

std::string FigureRange::text(const char* unit) const {
    char buffer[64];
    // %g drops trailing zeros and the unit brings its own space: 1.5 and 4 with " s" give "1.5 - 4
    // s".
    std::snprintf(buffer, sizeof buffer, "%g - %g%s", low, high, unit);
    return buffer;
}

SurfaceRanges surfaceRanges(ProvingSurface on) {
    switch (on) {
        // The anti-lock brakes hold each tyre to a share of its grip, so the stop grows as the
        // grip goes: longer in the rain, longer still in water and mud, for all their drag.
        case ProvingSurface::Firm: return {{1.5, 4}, {70, 100}, {3, 10}};
        case ProvingSurface::Mud: return {{2.5, 6}, {35, 68}, {3, 12}};
        case ProvingSurface::Water: return {{2.5, 6}, {35, 68}, {3, 12}};
        case ProvingSurface::Wet: return {{1.5, 5}, {65, 100}, {3, 12}};
    }
    // Reached only by a value outside the enum; the ranges are then 0 to 0, which hold nothing but
    // 0.
    return {};
}

TruckProvingGround::TruckProvingGround(engine::Runtime& runtime) : runtime_(runtime) {
    // The scene stays registered with the runtime, so a second proving ground on the same runtime
    // finds it and does not register it again.
    if (!runtime_.findScene(kSceneName)) runtime_.registerScene(kSceneName, kBuildIndex, emptyScene);
}

// Starts a manoeuvre over: lets go of the input left by the last one, replaces the scene, and puts
// a new truck at the given pose. No ground exists yet, so the caller must lay it before running a
// frame. A negative pitch points the nose up.
GameObject& TruckProvingGround::freshGround(Vec3 truckAt, float pitchDegrees) {
    Driver::release();
    runtime_.loadSceneNow(kSceneName);
    Scene& scene = runtime_.scene();
    truck_ = &buildTruck(scene);
    truck_->transform().setPosition(truckAt);
    truck_->transform().setEulerAngles({pitchDegrees, 0.0f, 0.0f});
    return *truck_;
}

void TruckProvingGround::levelStretch(ProvingSurface on, Vec3 center, Vec2 size) {
    Scene& scene = runtime_.scene();
    Collider& ground = flatGround(scene, center, size);
    switch (on) {
        case ProvingSurface::Firm: break;
        case ProvingSurface::Mud: ground.surface = SurfaceKind::Mud; break;
        case ProvingSurface::Water: {
            // A ford's volume: 1.2 m deep, standing on the ground.
            GameObject& ford = solid(scene, "Ford", {center.x, 0.6f, center.z}, {size.x, 1.2f, size.y});
            ford.setTag("Water");
            // As a trigger the box is a volume to drive through, and the ground slab below still
            // carries the truck.
            ford.getComponent<Collider>()->isTrigger = true;
            break;
        }
        // Wetness is set on the scene's render settings, not on this collider, so it is not
        // limited to the stretch.
        case ProvingSurface::Wet: scene.renderSettings().wetness = 1.0f; break;
    }
}

// Call it after the truck has its starting pose and before the first frames, so the load settles
// along with the truck.
void TruckProvingGround::addCargo() {
    GameObject& cargo = makeCargoGroup(runtime_.scene(), "box", *truck_);
    cargo.setActive(true);  // seats itself on the bed at the truck's pose
}

void TruckProvingGround::frames(int count) {
    // The step is fixed whatever the real time taken, so 60 frames are one simulated second and a
    // slow machine measures the same spans.
    for (int i = 0; i < count; ++i) runtime_.runFrame(kFrame);
}

double TruckProvingGround::speedKmh() const {
    return truck_->getComponent<TruckController>()->forwardSpeed() * 3.6;
}

// Sets the input for the next frame from the present speed, so it has to be called again before
// every frame. Throttle grows with the shortfall: for a target of 30 km/h, 28.5 gives 0.6, and
// 27.5 or less gives full throttle. From the target up to 4 km/h above it the truck coasts, and
// beyond that it brakes lightly. The dead band keeps throttle and brake from alternating.
void TruckProvingGround::holdSpeed(double kmh, float steer) {
    const double error = kmh - speedKmh();
    DriverInput input;
    input.throttle = static_cast<float>(std::clamp(error * 0.4, 0.0, 1.0));
    input.brake = error < -4.0 ? 0.3f : 0.0f;
    input.steer = steer;
    Driver::hold(input);
}

// Runs at full throttle until the speed is reached or the simulated time is up. The throttle stays
// held on either result, so the caller has to set the next input itself.
bool TruckProvingGround::driveUpTo(double kmh, double withinSeconds) {
    Driver::hold({1.0f, 0.0f, 0.0f});
    for (double t = 0; t < withinSeconds; t += kFrame) {
        frames(1);
        if (speedKmh() >= kmh) return true;
    }
    return false;
}

double TruckProvingGround::secondsToKmh(double kmh, ProvingSurface on) {
    freshGround({0.0f, 0.0f, 0.0f});
    // The truck starts at z = 0 and drives towards +z on ground reaching from -200 to 2200. Even
    // 60 s at 100 km/h, about 1670 m, stays on it.
    levelStretch(on, {0.0f, 0.0f, 1000.0f}, {400.0f, 2400.0f});
    frames(60);  // settles on its springs
    Driver::hold({1.0f, 0.0f, 0.0f});
    int count = 0;
    // Gives up after 3600 frames, so a truck that never gets there yields about 60 s. Otherwise
    // the result is a whole number of frames: 150 of them are 2.5 s.
    while (speedKmh() < kmh && count < 60 * 60) {
        frames(1);
        ++count;
    }
    return count * double(kFrame);
}

double TruckProvingGround::topSpeedKmh(ProvingSurface on) {
    freshGround({0.0f, 0.0f, -2500.0f});
    // The ground ends at z = 3000, 5500 m ahead of the start; two minutes at 100 km/h take about
    // 3330 m.
    levelStretch(on, {0.0f, 0.0f, 0.0f}, {200.0f, 6000.0f});
    frames(60);
    Driver::hold({1.0f, 0.0f, 0.0f});
    // Until it gains less than 0.2 km/h in 5 s (gear changes pause it for a moment), at most 2 min.
    double before = speedKmh();
    for (int interval = 0; interval < 24; ++interval) {
        frames(60 * 5);
        const double now = speedKmh();
        // Compared with the speed 5 s earlier: going from 84.0 to 84.1 ends the run, while 84.0 to
        // 85.0 continues it.
        if (now < before + 0.2) break;
        before = now;
    }
    return speedKmh();
}

double TruckProvingGround::brakingMetresFrom(double kmh, ProvingSurface on) {
    freshGround({0.0f, 0.0f, 0.0f});
    levelStretch(on, {0.0f, 0.0f, 500.0f}, {200.0f, 1400.0f});
    frames(60);
    // A truck that never reaches the starting speed has no stopping distance; the huge value falls
    // outside every range and fails the figure.
    if (!driveUpTo(kmh, 60.0)) return 1e9;
    const Vec3 from = truck_->transform().position();
    Driver::hold({0.0f, 1.0f, 0.0f});
    // Ends at 0.1 km/h, so a last crawl doesn't prolong the run. After 20 s it ends anyway, and
    // the distance covered so far is returned.
    for (int i = 0; i < 60 * 20 && speedKmh() > 0.1; ++i) frames(1);
    return horizontalDistance(from, truck_->transform().position());
}

// Measures the circle as the extent of the outer front wheel's path along x and z, so no centre
// has to be fitted. It relies on the built truck having an object named WheelFL.
double TruckProvingGround::turningCircleMetres() {
    freshGround({0.0f, 0.0f, 0.0f});
    flatGround(runtime_.scene(), {0.0f, 0.0f, 0.0f}, {400.0f, 400.0f});
    frames(60);
    // Turning right, the left front wheel runs on the outside.
    const GameObject& outerWheel = *runtime_.scene().find("WheelFL");
    // Starts inside out, so the first position sampled sets both corners.
    Vec3 low(1e9f), high(-1e9f);
    // The 46 s sampled cover about 64 m at 5 km/h, roughly once round a 20 m circle. A wider
    // circle may not close, but the larger extent is still its diameter while no more than a
    // quarter of it is missing.
    for (int i = 0; i < 60 * 50; ++i) {
        holdSpeed(5.0, 1.0f);
        frames(1);
        if (i < 60 * 4) continue;  // into the circle first
        const Vec3 at = outerWheel.transform().position();
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return std::max(high.x - low.x, high.z - low.z);
}

TruckProvingGround::TurnAt40 TruckProvingGround::fullSteerAt40Kmh() {
    freshGround({0.0f, 0.0f, -150.0f});
    flatGround(runtime_.scene(), {0.0f, 0.0f, 0.0f}, {600.0f, 600.0f});
    frames(60);
    TurnAt40 turn;
    // Values chosen to fail: 90 degrees exceeds both the lean and the slip limit.
    if (!driveUpTo(40.0, 30.0)) return {90.0, 90.0, 0.0};
    // Starts high so that the first frame's speed replaces it; the field's default of 0 would
    // never be undercut by a truck moving forward.
    turn.minSpeedKmh = 1e9;
    const auto& body = *truck_->getComponent<Rigidbody>();
    for (int i = 0; i < 60 * 8; ++i) {
        holdSpeed(40.0, 1.0f);
        frames(1);
        const Transform& pose = truck_->transform();
        // The angle between the body's up axis and the vertical, so pitching counts as well as
        // rolling.
        turn.maxRollDegrees = std::max(turn.maxRollDegrees, degreesBetween(pose.up(), {0.0f, 1.0f, 0.0f}));
        Vec3 travel = body.velocity();
        Vec3 heading = pose.forward();
        // Both directions are flattened, so that a dipping nose or a bounce is not taken for slip.
        travel.y = heading.y = 0.0f;
        // At 1 m/s or less the direction of travel is too uncertain to compare, and at a
        // standstill it doesn't exist.
        if (glm::length(travel) > 1.0f)
            turn.maxSlipDegrees = std::max(turn.maxSlipDegrees, degreesBetween(travel, heading));
        turn.minSpeedKmh = std::min(turn.minSpeedKmh, speedKmh());
    }
    return turn;
}

double TruckProvingGround::metresClimbedOn25Degrees() {
    constexpr float kSlope = 25.0f;
    freshGround({0.0f, 0.0f, 0.0f}, -kSlope);
    // A 100 m ramp whose top face passes through the truck's start.
    const Quat tilt = quatFromEuler({-kSlope, 0.0f, 0.0f});
    // The centre lies half the slab's thickness below the origin along the tilted normal, at about
    // (0, -0.45, 0.21). A straight drop of 0.5 m would leave the top face slightly off the truck's
    // start.
    solid(runtime_.scene(), "Slope", tilt * Vec3(0.0f, -0.5f, 0.0f), {40.0f, 1.0f, 100.0f}, {-kSlope, 0.0f, 0.0f});
    frames(60);  // holds itself on the slope
    // Taken after settling, so the sag of the springs isn't counted against the climb.
    const float startHeight = truck_->transform().position().y;
    Driver::hold({1.0f, 0.0f, 0.0f});
    double climbed = 0.0;
    // The ramp reaches 50 m up from the start, about 21 m in height, so stopping at 15 m keeps the
    // truck from driving off its upper end.
    for (int i = 0; i < 60 * 15 && climbed < 15.0; ++i) {
        frames(1);
        climbed = truck_->transform().position().y - startHeight;
    }
    return climbed;
}

// Fills in the two load counts and passes the rest of `run` through, so a sideways pull already
// measured is kept.
TruckProvingGround::CargoRun TruckProvingGround::countCargo(const CargoRun& run) const {
    CargoRun counted = run;
    std::vector<GameObject*> loads;
    runtime_.scene().findAllWithTag("Box", loads);
    counted.loads = static_cast<int>(loads.size());
    counted.aboard = 0;
    const Transform& pose = truck_->transform();
    for (const GameObject* load : loads) {
        // Expressed in the truck's own axes, so the test for the bed holds whichever way the truck
        // faces or leans.
        const Vec3 local = glm::inverse(pose.rotation()) * (load->transform().position() - pose.position());
        // Tests each load's origin against a space 2.4 m wide, 3.8 m long and from 0.1 m below to
        // 1.5 m above the bed's top. A load hanging partly over the side still counts while its
        // origin is inside.
        const bool onBed = std::abs(local.x) < 1.2f && local.z > kTruckBedMiddleZ - 1.9f &&
                           local.z < kTruckBedMiddleZ + 1.9f && local.y > kTruckBedTop - 0.1f &&
                           local.y < kTruckBedTop + 1.5f;
        if (onBed) ++counted.aboard;
    }
    return counted;
}

TruckProvingGround::CargoRun TruckProvingGround::cargoThroughSlalomAt30Kmh() {
    freshGround({0.0f, 0.0f, -300.0f});
    flatGround(runtime_.scene(), {0.0f, 0.0f, 0.0f}, {400.0f, 800.0f});
    addCargo();
    frames(60);
    CargoRun run;
    // If the run-up fails, the loads are counted as they lie and the sideways pull stays 0.
    if (!driveUpTo(30.0, 30.0)) return countCargo(run);
    // Cones 20 m apart: a full swing every 40 m, 4.8 s at 30 km/h.
    const auto& body = *truck_->getComponent<Rigidbody>();
    constexpr double kPeriod = 40.0 / (30.0 / 3.6);
    // The velocity change is taken over 6 frames, 0.1 s, which smooths out single-frame jolts.
    constexpr int kSample = 6;
    Vec3 lastVelocity = body.velocity();
    // Three full swings last 14.4 s, about 120 m at 30 km/h, well within the ground ahead.
    for (int i = 0; i < static_cast<int>(3 * kPeriod * 60); ++i) {
        const double t = i * double(kFrame);
        // The steering starts from straight ahead and swings to 0.6 of full lock on either side.
        holdSpeed(30.0, static_cast<float>(0.6 * std::sin(2.0 * 3.14159265 * t / kPeriod)));
        frames(1);
        // Samples after frames 5, 11, 17 and so on, so each interval since the last velocity is
        // exactly 6 frames.
        if (i % kSample != kSample - 1) continue;
        const Vec3 velocity = body.velocity();
        // Only the part along the truck's right axis counts: a change of 0.3 m/s in 0.1 s is 3
        // m/s², about 0.31 g.
        const double sideways = glm::dot((velocity - lastVelocity) / (kSample * kFrame), truck_->transform().right());
        run.maxLateralG = std::max(run.maxLateralG, std::abs(sideways) / kGravity);
        lastVelocity = velocity;
    }
    Driver::hold({0.0f, 1.0f, 0.0f});
    // The loads must also stay on through 3 s of full braking before they are counted.
    frames(180);
    return countCargo(run);
}

TruckProvingGround::CargoRun TruckProvingGround::cargoInFullSteerTurnAt60Kmh() {
    freshGround({0.0f, 0.0f, -500.0f});
    flatGround(runtime_.scene(), {0.0f, 0.0f, 0.0f}, {1000.0f, 1200.0f});
    addCargo();
    frames(60);
    CargoRun run;
    if (!driveUpTo(60.0, 60.0)) return countCargo(run);
    for (int i = 0; i < 60 * 5; ++i) {
        holdSpeed(60.0, 1.0f);
        frames(1);
    }
    // Counted while the turn is still held, with no braking that could throw off more loads.
    return countCargo(run);
}

TruckProvingGround::CargoRun TruckProvingGround::cargoOverDropOf3Metres() {
    freshGround({0.0f, kDropHeight, -60.0f});
    Scene& scene = runtime_.scene();
    flatGround(scene, {0.0f, 0.0f, 0.0f}, {200.0f, 400.0f});
    // The block spans z = -80 to 0 with its top at the drop height, under the truck's start at z =
    // -60.
    solid(scene, "Ledge", {0.0f, kDropHeight * 0.5f, -40.0f}, {30.0f, kDropHeight, 80.0f});  // ends at z = 0
    addCargo();
    frames(60);
    CargoRun run;
    // The 85 m to z = 25 take about 15 s at 20 km/h; the 20 s limit leaves time to gather speed
    // and ends the run if the truck gets stuck.
    for (int i = 0; i < 60 * 20 && truck_->transform().position().z < 25.0f; ++i) {
        holdSpeed(20.0, 0.0f);  // over the edge at 20 km/h: it lands nose first
        frames(1);
    }
    Driver::hold({0.0f, 1.0f, 0.0f});
    frames(180);
    return countCargo(run);
}

std::vector<TruckFigure> TruckProvingGround::figures() {
    std::vector<TruckFigure> table;
    // The verdict is passed in, not worked out from the range text, because some rows have a
    // single limit or compare counts.
    const auto add = [&](std::string name, double value, std::string unit, std::string range, bool inRange) {
        table.push_back({std::move(name), value, std::move(unit), std::move(range), inRange});
    };
    const double to50 = secondsTo50Kmh();
    add("0 -> 50 km/h at full throttle", to50, "s", "5 - 12 s", to50 >= 5.0 && to50 <= 12.0);
    const double top = topSpeedKmh();
    add("top speed on level ground", top, "km/h", "70 - 100 km/h", top >= 70.0 && top <= 100.0);
    const double braking = brakingMetresFrom50Kmh();
    add("braking 50 -> 0 km/h", braking, "m", "<= 25 m", braking <= 25.0);
    const double circle = turningCircleMetres();
    add("turning circle at walking pace (diameter)", circle, "m", "14 - 26 m", circle >= 14.0 && circle <= 26.0);
    const TurnAt40 turn = fullSteerAt40Kmh();
    add("full steer at 40 km/h: most lean", turn.maxRollDegrees, "deg", "stays upright (< 30 deg)",
        turn.maxRollDegrees < 30.0);
    add("full steer at 40 km/h: most slip", turn.maxSlipDegrees, "deg", "no spin (< 20 deg)", turn.maxSlipDegrees < 20.0);
    const double climbed = metresClimbedOn25Degrees();
    add("climbs a 25 deg slope from rest (height in 15 s)", climbed, "m", ">= 10 m", climbed >= 10.0);
    const CargoRun slalom = cargoThroughSlalomAt30Kmh();
    // Without the check for any loads, a run with no cargo would pass as 0 of 0 aboard.
    add("cargo through a 30 km/h slalom (loads aboard of " + std::to_string(slalom.loads) + ")", slalom.aboard,
        "loads", "all stay aboard", slalom.loads > 0 && slalom.aboard == slalom.loads);
    // Has no range to meet, so it is marked as in range whatever its value.
    add("slalom: most sideways pull", slalom.maxLateralG, "g", "(reported)", true);
    const CargoRun turn60 = cargoInFullSteerTurnAt60Kmh();
    // The opposite demand to the slalom: at least one load has to come off for this row to pass.
    add("cargo in a 60 km/h full-steer turn (loads aboard of " + std::to_string(turn60.loads) + ")", turn60.aboard,
        "loads", "slides off", turn60.loads > 0 && turn60.aboard < turn60.loads);
    const CargoRun drop = cargoOverDropOf3Metres();
    add("cargo over a 3 m drop (loads aboard of " + std::to_string(drop.loads) + ")", drop.aboard, "loads",
        "slides off", drop.loads > 0 && drop.aboard < drop.loads);
    for (const ProvingSurface on :
         {ProvingSurface::Firm, ProvingSurface::Mud, ProvingSurface::Water, ProvingSurface::Wet}) {
        const std::string where = provingSurfaceName(on);
        const SurfaceRanges range = surfaceRanges(on);
        const double to30 = secondsToKmh(30.0, on);
        add("0 -> 30 km/h on " + where, to30, "s", range.to30.text(" s"), range.to30.holds(to30));
        // The firm top speed measured above is reused, which saves up to two simulated minutes and
        // keeps the two rows equal.
        const double topOn = on == ProvingSurface::Firm ? top : topSpeedKmh(on);
        add("top speed on " + where, topOn, "km/h", range.top.text(" km/h"), range.top.holds(topOn));
        const double stop = brakingMetresFrom(30.0, on);
        add("braking 30 -> 0 km/h on " + where, stop, "m", range.braking30.text(" m"), range.braking30.holds(stop));
    }
    // The last manoeuvre may leave the brake held, and the input would otherwise outlast this run.
    Driver::release();
    return table;
}
