// The truck drives like a loaded truck: each figure of the proving ground inside its range.

#include <gtest/gtest.h>

#include "app/truck_proving_ground.h"
#include "fixtures/engine_fixture.h"

namespace {

// Runs the truck through measured manoeuvres on the proving ground and checks the results against
// limits. The ground does the driving and returns plain figures, so the tests hold no vehicle code
// themselves. The first group uses fixed limits, the cargo runs compare loads aboard with loads at
// the start, and the surface tests take their ranges from a table or from a firm run.
class TruckFigures : public EngineFixture {
protected:
    // Built from the runtime of the base class, which exists before this member does. Each test
    // gets its own fixture and so its own proving ground.
    TruckProvingGround ground{runtime};
};

TEST_F(TruckFigures, AcceleratesLikeALoadedTruck) {
    const double seconds = ground.secondsTo50Kmh();
    EXPECT_GE(seconds, 5.0);
    EXPECT_LE(seconds, 12.0);
    const double top = ground.topSpeedKmh();
    EXPECT_GE(top, 70.0);
    EXPECT_LE(top, 100.0);
}

TEST_F(TruckFigures, StopsFrom50KmhWithin25Metres) {
    const double metres = ground.brakingMetresFrom50Kmh();
    EXPECT_GT(metres, 5.0) << "a 5 t truck cannot stop on the spot";
    EXPECT_LE(metres, 25.0);
}

TEST_F(TruckFigures, TurnsInA14To26MetreCircleAtWalkingPace) {
    const double diameter = ground.turningCircleMetres();
    EXPECT_GE(diameter, 14.0);
    EXPECT_LE(diameter, 26.0);
}

TEST_F(TruckFigures, FullSteerAt40KmhStaysUprightWithoutSpinning) {
    const TruckProvingGround::TurnAt40 turn = ground.fullSteerAt40Kmh();
    EXPECT_LT(turn.maxRollDegrees, 30.0);
    EXPECT_LT(turn.maxSlipDegrees, 20.0);
    EXPECT_GT(turn.minSpeedKmh, 20.0) << "it keeps going round, not stopping";
}

TEST_F(TruckFigures, ClimbsA25DegreeSlopeFromRest) { EXPECT_GE(ground.metresClimbedOn25Degrees(), 10.0); }

TEST_F(TruckFigures, CargoStaysAboardThroughA30KmhSlalom) {
    const TruckProvingGround::CargoRun run = ground.cargoThroughSlalomAt30Kmh();
    // With no loads at all, 0 aboard would equal 0 loads and the test would pass without checking
    // anything.
    ASSERT_GT(run.loads, 0);
    EXPECT_EQ(run.aboard, run.loads);
    EXPECT_GT(run.maxLateralG, 0.15) << "the slalom swings the truck for real";
}

TEST_F(TruckFigures, CargoSlidesOffInA60KmhFullSteerTurn) {
    const TruckProvingGround::CargoRun run = ground.cargoInFullSteerTurnAt60Kmh();
    ASSERT_GT(run.loads, 0);
    EXPECT_LT(run.aboard, run.loads);
}

TEST_F(TruckFigures, CargoComesOffOverA3MetreDrop) {
    const TruckProvingGround::CargoRun run = ground.cargoOverDropOf3Metres();
    ASSERT_GT(run.loads, 0);
    EXPECT_LT(run.aboard, run.loads);
}

// Seconds to 30 km/h, top speed in km/h, and metres to stop from 30 km/h.
struct OnSurface {
    double to30 = 0, top = 0, braking30 = 0;
};

OnSurface measure(TruckProvingGround& ground, ProvingSurface on) {
    // The values fill OnSurface by position, so their order must match its fields.
    return {ground.secondsToKmh(30.0, on), ground.topSpeedKmh(on), ground.brakingMetresFrom(30.0, on)};
}

TEST_F(TruckFigures, EachSurfaceInItsRanges) {
    for (const ProvingSurface on : {ProvingSurface::Firm, ProvingSurface::Mud, ProvingSurface::Water, ProvingSurface::Wet}) {
        SCOPED_TRACE(provingSurfaceName(on));
        const OnSurface figures = measure(ground, on);
        const SurfaceRanges ranges = surfaceRanges(on);
        EXPECT_TRUE(ranges.to30.holds(figures.to30)) << "0 -> 30 km/h in " << figures.to30 << " s";
        EXPECT_TRUE(ranges.top.holds(figures.top)) << "top speed " << figures.top << " km/h";
        EXPECT_TRUE(ranges.braking30.holds(figures.braking30)) << "stops from 30 km/h in " << figures.braking30 << " m";
    }
}

TEST_F(TruckFigures, MudAndWaterHoldTheTruckBackAndRainLengthensTheStop) {
    // The other surfaces are compared with this run and not with fixed numbers, so the test still
    // holds when tuning shifts them all together. With a firm top speed of 80 km/h, mud would have
    // to stay below 68.
    const OnSurface firm = measure(ground, ProvingSurface::Firm);
    const OnSurface mud = measure(ground, ProvingSurface::Mud);
    const OnSurface water = measure(ground, ProvingSurface::Water);
    const OnSurface wet = measure(ground, ProvingSurface::Wet);
    EXPECT_GT(mud.to30, firm.to30 * 1.1) << "mud slows the start";
    EXPECT_GT(water.to30, firm.to30 * 1.1) << "a ford slows the start";
    EXPECT_LT(mud.top, firm.top * 0.85);
    EXPECT_LT(water.top, firm.top * 0.85);
    EXPECT_GE(wet.to30, firm.to30);
    // Half a km/h is left for differences between runs, as rain need not lower the top speed.
    EXPECT_LE(wet.top, firm.top + 0.5);
    EXPECT_GE(wet.braking30, firm.braking30 * 1.15) << "wet ground stops the truck at least 15 % longer than dry";
}

}  // namespace
