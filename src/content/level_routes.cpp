/*
 * Turns a level scene's name and a level number into the course's route in world space, and finds
 * the point on it that a driver should steer for. currentLevelRoute takes the number from the
 * mode's selection class; levelRoute gets the course row and the start from levelCourse, then
 * moves the points from the course's own frame through that start. An unknown scene or a number
 * out of range comes back as nullopt.
 */
#include "content/level_routes.h"

#include <cmath>
#include <limits>

#include "content/course_route.h"
#include "front/LevelSelection.h"
#include "front/LevelSelection2.h"
#include "front/LevelSelection3.h"
#include "play/cargo_levels.h"
#include "play/course_levels.h"

std::optional<LevelCourse> levelCourse(std::string_view sceneName, int levelNo) {
    // The table lookups below are dereferenced directly, so this range test must come first, and
    // each table needs a row for every number up to kCourseCount.
    if (levelNo < 1 || levelNo > kCourseCount) return std::nullopt;
    if (sceneName == "GamePlay" || sceneName == "GamePlay1") {
        const CargoLevelRow& row =
            *cargoLevelRow(sceneName == "GamePlay" ? gamePlayCargoLevels() : gamePlay1CargoLevels(), levelNo);
        // Cargo rows store a whole rotation, of which only y serves as the heading.
        return LevelCourse{&cargoCourse(levelNo), {row.startPosition, row.startRotation.y}};
    }
    if (sceneName == "GamePlay2" || sceneName == "GamePlay22") {
        const CourseLevelRow& row = *courseLevelRow(parkingLevels(), levelNo);
        return LevelCourse{&parkingCourse(levelNo), {row.startPosition, row.heading}};
    }
    if (sceneName == "GamePlay3") {
        const CourseLevelRow& row = *courseLevelRow(stuntLevels(), levelNo);
        return LevelCourse{&stuntCourse(levelNo), {row.startPosition, row.heading}};
    }
    return std::nullopt;
}

std::optional<LevelRoute> levelRoute(std::string_view sceneName, int levelNo) {
    const std::optional<LevelCourse> course = levelCourse(sceneName, levelNo);
    if (!course) return std::nullopt;
    LevelRoute route;
    for (const RouteWaypoint& waypoint : course->row->route) {
        route.waypoints.push_back(coursePoint(course->start, waypoint.point));
        route.widths.push_back(waypoint.width);
        route.stretches.push_back(waypoint.stretch);
    }
    const RouteTrack track(course->row->route);
    for (const RouteSample& sample : track.samples()) {
        route.track.push_back(coursePoint(course->start, sample.point));
        route.trackWidths.push_back(sample.width);
    }
    route.length = track.length();
    route.goal = courseGoalPoint(*course->row, course->start);
    return route;
}

std::optional<LevelRoute> currentLevelRoute(std::string_view sceneName) {
    if (sceneName == "GamePlay" || sceneName == "GamePlay1") return levelRoute(sceneName, LevelSelection::LevelNo);
    if (sceneName == "GamePlay2" || sceneName == "GamePlay22") return levelRoute(sceneName, LevelSelection2::LevelsNo);
    if (sceneName == "GamePlay3") return levelRoute(sceneName, LevelSelection3::LevelssNo);
    return std::nullopt;
}

std::size_t LevelRoute::nearest(Vec3 position) const {
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < track.size(); ++i) {
        // Height is left out; of equally near points the first wins, and an empty track gives 0.
        const float d = std::hypot(track[i].x - position.x, track[i].z - position.z);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

Vec3 LevelRoute::aheadOf(Vec3 position, float lookAhead) const {
    // The distance counts from the nearest track point, not from position itself, and ends on a
    // whole point: with points 2 m apart and a lookAhead of 5, left runs 3, 1, -1 and the third
    // point ahead is returned.
    float left = lookAhead;
    for (std::size_t i = nearest(position); i + 1 < track.size(); ++i) {
        left -= std::hypot(track[i + 1].x - track[i].x, track[i + 1].z - track[i].z);
        if (left <= 0.0f) return track[i + 1];
    }
    return goal;
}
