#pragma once
// What a course has besides its pieces: the decks of its bridges and sky tracks, the far land
// that carries the ground to the horizon, and the vegetation scattered beside the track.

#include <span>
#include <string>

#include "content/course_pieces.h"

// Solid decks along every Deck stretch of the route, named `name` + "Deck" + n.
void buildDecks(const CourseSite& site, const std::string& name);

// A coarse ring of land, no collider, from the course's ground out to the horizon (in the sky,
// the land far below).
void buildFarLand(const CourseSite& site, const std::string& name, const TerrainGrid& grid, const TerrainShape& shape);

// Trees, bushes, grass and rocks beside the track, by the row's densities.
void scatterVegetation(const CourseSite& site, const std::string& name, const TerrainGrid& grid, const Scatter& scatter,
                       TerrainForm form);

// The edge of the playable ground: fences, or big stones under rock walls, by the terrain's form,
// clear of the row's pieces.
void dressEnclosure(const CourseSite& site, const std::string& name, const TerrainGrid& grid, TerrainForm form,
                    std::span<const CoursePiece> pieces);
