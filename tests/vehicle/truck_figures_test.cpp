// The truck drives like a loaded truck: each figure of the proving ground inside its range.

#include <gtest/gtest.h>

#include "app/truck_proving_ground.h"
#include "fixtures/engine_fixture.h"

namespace {

class TruckFigures : public EngineFixture {
protected:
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

}  // namespace
