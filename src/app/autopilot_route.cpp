/*
 * Gives the built-in driver its way through a level, from the stored route where there is one, and
 * tells whether cargo is near the truck.
 */
#include "app/autopilot_route.h"

#include <optional>

#include <glm/geometric.hpp>

#include "app/truck_placement.h"
#include "content/level_routes.h"
#include "platform/game_object.h"
#include "platform/scene.h"

AutopilotRoute autopilotRoute(const Scene& scene, Vec3 truckPosition) {
    const std::optional<LevelRoute> route = currentLevelRoute(scene.name());
    // With no usable route the path is the truck's own position, so the driver, adding the goal's
    // centre, gets a straight line.
    if (!route || route->track.empty()) return {{truckPosition}, {}};
    AutopilotRoute way{route->track, {}};
    // Stretch i begins at waypoint i; the double bound stops at the shorter list.
    for (std::size_t i = 0; i < route->stretches.size() && i < route->waypoints.size(); ++i)
        if (route->stretches[i] == StretchKind::Gap) way.jumps.push_back(route->waypoints[i]);
    return way;
}

bool cargoAboard(const Scene& scene, const GameObject& truck) {
    std::vector<GameObject*> loads;
    scene.findAllWithTag("Box", loads);
    for (const GameObject* load : loads)
        if (glm::distance(load->transform().position(), truck.transform().position()) <= kCarryRadius) return true;
    return false;
}
