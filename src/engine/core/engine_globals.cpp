#include "engine/core/engine_globals.h"

#include "platform/ads_manager.h"
#include "platform/ui.h"
#include "platform/vehicle.h"

namespace engine {

void resetEngineGlobals() {
    Ui::setScreenSize(kReferenceCanvas);
    SetControlMode(ControlMode::TouchScreen);
    Driver::release();
    Driver::setSource(nullptr);
    Driver::setFromControls(DriverInput{});
    VehicleSpeed::speed = 0.0f;
    AdsManager::instance().reset();
}

}  // namespace engine
