#pragma once
// A flat test ground for the game's truck: drives it through the standard manoeuvres and
// measures how it behaves. The truck-figures benchmark prints the figures and a test holds each
// to its range, both through these routines.

#include <string>
#include <vector>

#include "platform/math.h"

class GameObject;
namespace engine {
class Runtime;
}

struct TruckFigure {
    std::string name;   // "0 to 50 km/h at full throttle"
    double value = 0;   // in `unit`
    std::string unit;   // "s", "km/h", "m", "deg"
    std::string range;  // what it must be, as the README quotes it
    bool inRange = false;
};

// What the truck drives on: firm dry ground, a flat of mud, firm ground under a "Water" volume
// (as the courses build fords), or firm ground soaked by rain (RenderSettings::wetness 1).
enum class ProvingSurface { Firm, Mud, Water, Wet };
const char* provingSurfaceName(ProvingSurface surface);

// A figure's range, both ends included.
struct FigureRange {
    double low = 0;
    double high = 0;
    bool holds(double value) const { return value >= low && value <= high; }
    std::string text(const char* unit) const;  // "4 - 8 s"
};
// What a sound truck does on each surface, from rest and from 30 km/h.
struct SurfaceRanges {
    FigureRange to30;       // seconds, 0 -> 30 km/h at full throttle
    FigureRange top;        // km/h on level ground
    FigureRange braking30;  // metres, full brake from 30 km/h
};
SurfaceRanges surfaceRanges(ProvingSurface on);

class TruckProvingGround {
public:
    // Uses the runtime's current scene slot: each manoeuvre loads a fresh empty scene.
    explicit TruckProvingGround(engine::Runtime& runtime);

    double secondsTo50Kmh() { return secondsToKmh(50.0, ProvingSurface::Firm); }
    double brakingMetresFrom50Kmh() { return brakingMetresFrom(50.0, ProvingSurface::Firm); }
    double secondsToKmh(double kmh, ProvingSurface on);        // from rest at full throttle
    double topSpeedKmh(ProvingSurface on = ProvingSurface::Firm);  // full throttle, once it stops gaining
    double brakingMetresFrom(double kmh, ProvingSurface on);   // full brake to a stop
    double turningCircleMetres();        // kerb to kerb at walking pace with full lock
    struct TurnAt40 {
        double maxRollDegrees = 0;       // body lean from upright
        double maxSlipDegrees = 0;       // heading against the direction of travel
        double minSpeedKmh = 0;
    };
    TurnAt40 fullSteerAt40Kmh();
    double metresClimbedOn25Degrees();   // height gained in 20 s from rest on the slope
    struct CargoRun {
        int loads = 0;
        int aboard = 0;
        double maxLateralG = 0;          // truck's sideways acceleration
    };
    CargoRun cargoThroughSlalomAt30Kmh();
    CargoRun cargoInFullSteerTurnAt60Kmh();
    CargoRun cargoOverDropOf3Metres();   // driven off a ledge at 20 km/h

    // Every figure with its range.
    std::vector<TruckFigure> figures();

private:
    GameObject& freshGround(Vec3 truckAt, float pitchDegrees = 0.0f);
    // A level stretch of `on` of `size` (x, z), its top at y = 0.
    void levelStretch(ProvingSurface on, Vec3 center, Vec2 size);
    void addCargo();
    void frames(int count);
    double speedKmh() const;
    void holdSpeed(double kmh, float steer);
    bool driveUpTo(double kmh, double withinSeconds);
    CargoRun countCargo(const CargoRun& run) const;

    engine::Runtime& runtime_;
    GameObject* truck_ = nullptr;
};
