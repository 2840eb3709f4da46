#include "app/autopilot_route.h"

#include <optional>

#include <glm/geometric.hpp>

#include "app/truck_placement.h"
#include "content/level_routes.h"
#include "platform/game_object.h"
#include "platform/scene.h"

std::vector<Vec3> autopilotRoute(const Scene& scene, Vec3 truckPosition) {
    const std::optional<LevelRoute> route = currentLevelRoute(scene.name());
    if (!route || route->track.empty()) return {truckPosition};
    return route->track;
}

bool cargoAboard(const Scene& scene, const GameObject& truck) {
    std::vector<GameObject*> loads;
    scene.findAllWithTag("Box", loads);
    for (const GameObject* load : loads)
        if (glm::distance(load->transform().position(), truck.transform().position()) <= kCarryRadius) return true;
    return false;
}
