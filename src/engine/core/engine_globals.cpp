/*
 * Puts process-wide engine values back to their start, then runs the registered resets in
 * registration order.
 */
#include "engine/core/engine_globals.h"

#include <vector>

#include "platform/ads_manager.h"
#include "platform/application.h"
#include "platform/ui.h"

namespace engine {
namespace {
std::vector<void (*)()>& packageResets() {
    // Built on first use, so a registration made during static initialisation finds the list
    // whatever the file order.
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void resetEngineGlobals() {
    Ui::setScreenSize(kReferenceCanvas);
    AdsManager::instance().reset();
    for (void (*reset)() : packageResets()) reset();
}

}  // namespace engine

bool Application::addFreshStartReset(void (*reset)()) {
    engine::packageResets().push_back(reset);
    return true;
}
