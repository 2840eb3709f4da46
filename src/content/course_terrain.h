#pragma once
// The ground of a course: a grid of heights around its route in the course's start frame,
// levelled to the track along the route, shaped beside it by the row's terrain form and closed
// by walls; each cell knows its surface and whether a truck may be there.

#include <cstdint>
#include <vector>

#include "content/course_data.h"
#include "content/course_route.h"
#include "platform/math.h"

struct TerrainGrid {
    int columns = 0;  // samples along x
    int rows = 0;     // samples along z
    float cellSize = 4.0f;
    Vec2 centre{0.0f};               // the grid's middle, start frame x and z, metres
    std::vector<float> heights;      // rows x columns, metres above the start ground
    std::vector<SurfaceKind> cells;  // (rows - 1) x (columns - 1): the surface of each cell
    std::vector<std::uint8_t> playable;  // rows x columns: 1 where the truck may be
    std::vector<float> trackDistance;    // rows x columns: metres to the track's centre line
    float lowestTrack = 0.0f;        // the route's lowest point, metres above the start ground

    Vec2 samplePoint(int row, int column) const;
    // Bilinear height at a start-frame point, held to the grid's edge.
    float heightAt(Vec2 point) const;
    // Metres from a start-frame point to the track's centre line (the nearest sample's figure).
    float distanceAt(Vec2 point) const;
};

// Metres from the track's centre at which the walls start and at which they are full height.
float wallStart(TerrainForm form, float halfWidth);
float wallTop(TerrainForm form, float halfWidth);

TerrainGrid shapeTerrain(const TerrainShape& shape, const RouteTrack& route);
