#pragma once
// Each level's route in the world, as its scene lays it: for the built-in driver, tests and tools.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "content/course_builder.h"
#include "content/course_data.h"
#include "platform/math.h"

struct LevelRoute {
    std::vector<Vec3> waypoints;  // world metres, the first at the truck's start
    std::vector<float> widths;    // metres of track from each waypoint to the next
    std::vector<StretchKind> stretches;  // what the track is from each waypoint to the next
    std::vector<Vec3> track;      // the Catmull-Rom track through the waypoints, about every metre, world
    std::vector<float> trackWidths;  // metres of track at each point of `track`
    float length = 0.0f;          // metres along the track
    Vec3 goal{0.0f};              // world centre of the goal bay's floor

    // The index of the track point nearest to a world position (across x and z).
    std::size_t nearest(Vec3 position) const;
    // The track point `lookAhead` metres on from the one nearest to `position`; the goal past
    // the track's end. What a driver steers for.
    Vec3 aheadOf(Vec3 position, float lookAhead) const;
};

// The course row and start of level `levelNo` in the level scene `sceneName` ("GamePlay",
// "GamePlay1", "GamePlay2", "GamePlay22", "GamePlay3"); none for another scene or number.
struct LevelCourse {
    const CourseRow* row;
    CourseStart start;
};
std::optional<LevelCourse> levelCourse(std::string_view sceneName, int levelNo);

std::optional<LevelRoute> levelRoute(std::string_view sceneName, int levelNo);
// The route of the level that the level scene `sceneName` plays now, by its mode's level number.
std::optional<LevelRoute> currentLevelRoute(std::string_view sceneName);
