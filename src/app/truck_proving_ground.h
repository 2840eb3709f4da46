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

class TruckProvingGround {
public:
    // Uses the runtime's current scene slot: each manoeuvre loads a fresh empty scene.
    explicit TruckProvingGround(engine::Runtime& runtime);

    double secondsTo50Kmh();             // from rest at full throttle
    double topSpeedKmh();                // full throttle on level ground, once it stops gaining
    double brakingMetresFrom50Kmh();     // full brake from 50 km/h to a stop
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
    void addCargo();
    void frames(int count);
    double speedKmh() const;
    void holdSpeed(double kmh, float steer);
    bool driveUpTo(double kmh, double withinSeconds);
    CargoRun countCargo(const CargoRun& run) const;

    engine::Runtime& runtime_;
    GameObject* truck_ = nullptr;
};
