#pragma once
// A level scene as built for the game, with the truck on real physics driven by a simple driver
// held in the test: it steers for a point, keeps a speed and stops on request.

#include <optional>
#include <string>

#include "content/level_routes.h"

#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/vehicle.h"

class DrivenLevelTest : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets `levelNumber` to `levelNo`, loads the scene and runs its first frame.
    void startLevel(const std::string& sceneName, SceneBuilder builder, int& levelNumber, int levelNo);

    GameObject& truck() { return *truck_; }
    GameObject& object(const std::string& name);
    bool active(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name);  // of the UI text on that object
    // The level's active goal zone.
    GameObject& goal();
    float speedKmh() const;

    // Drives for `target` at `kmh` until `done` (checked every frame) or `seconds` have passed;
    // true when `done` came first. The controls stay as they were left.
    template <class Done>
    bool driveTo(Vec3 target, float kmh, double seconds, Done done) {
        return until(seconds, done, [&] { steerFor(target, kmh); });
    }
    // Drives along the level's route (steering for a point a little ahead on its track) at
    // `kmh` until `done` or `seconds` have passed; true when `done` came first.
    template <class Done>
    bool driveRoute(float kmh, double seconds, Done done) {
        return until(seconds, done, [&] { steerFor(route_->aheadOf(truck_->transform().position(), 9.0f), kmh); });
    }
    // The same at the speed `pace(truckPosition)` gives, km/h.
    template <class Pace, class Done>
    bool driveRoutePaced(Pace pace, double seconds, Done done) {
        return until(seconds, done, [&] {
            const Vec3 at = truck_->transform().position();
            steerFor(route_->aheadOf(at, 9.0f), pace(at));
        });
    }
    // Seconds a driver at `kmh` needs for the level's route, with time to spare.
    double routeSeconds(float kmh) const { return route_->length / (kmh / 3.6) * 1.5 + 10.0; }
    const LevelRoute& route() const { return *route_; }

    // Holds `input` until `done` or `seconds` have passed; true when `done` came first.
    template <class Done>
    bool holdUntil(const DriverInput& input, double seconds, Done done) {
        Driver::hold(input);
        return until(seconds, done, [] {});
    }
    // Brakes to a standstill, then lets go of every control.
    void stop();

private:
    template <class Done, class EachFrame>
    bool until(double seconds, Done done, EachFrame eachFrame) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            if (done()) return true;
            eachFrame();
            frames(1);
        }
        return done();
    }
    void steerFor(Vec3 target, float kmh);

    GameObject* truck_ = nullptr;
    std::optional<LevelRoute> route_;
};
