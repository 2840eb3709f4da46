#pragma once
// Simple meshes made in code: boxes, wheels, ramps and terrain grids. Each comes with normals,
// uvs and bounds, wound counter-clockwise seen from outside.

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

// A box of full extents `size` around `center`, metres.
std::shared_ptr<Mesh> boxMesh(Vec3 size, Vec3 center = Vec3(0.0f));

// What a deck's top is made of, and so how it is drawn.
enum class DeckLook { SteelPlates, Planks, ConcreteSlabs };
// A box like boxMesh whose top is laid out in vertex colours (linear light, to multiply a white
// material): steel plates with seams and yellow and black kerbs along both edges, planks across
// the deck with gaps between them, or concrete slabs with white edge lines. x runs across the
// deck, z along it; `nearEnd` is how far down a run of decks its near end (-z) lies, so the
// pieces and pictures of slabs laid end to end run on across their joins.
std::shared_ptr<Mesh> deckMesh(Vec3 size, Vec3 center, DeckLook look, float nearEnd = 0.0f);

// Painted lines on the ground, `lineWidth` wide, at height `y`: the outline of a bay of `size`
// (x across, z along) around the origin, and a stop bar across its far end (+z).
std::shared_ptr<Mesh> bayLinesMesh(Vec2 size, float lineWidth, float y);

// A cylinder along x (a wheel or a pipe) of `radius` and `width`, centred on the origin.
// `segments` around, usually 16 to 24.
std::shared_ptr<Mesh> cylinderMesh(float radius, float width, int segments = 20);

// A ramp: a footprint of size.x by size.z on y = 0, rising along +z from 0 at z = -size.z/2 to
// size.y at z = +size.z/2. Its slope is atan(size.y / size.z).
std::shared_ptr<Mesh> wedgeMesh(Vec3 size);
// The six corners of the same ramp, for a convex hull collider.
std::vector<Vec3> wedgeCorners(Vec3 size);

// Lays a tiling picture on every flat face of `mesh` as it stands, `metresPerPicture` a repeat,
// unstretched however the face slopes: level along the face and up it (x and z on a top), laid
// as if the mesh stood `shift` from where it is.
void layPictureInMetres(Mesh& mesh, float metresPerPicture, Vec3 shift = Vec3(0.0f));

// Vertex colours from `stain` at the mesh's lowest point to white `height` above it, as soil
// splashed up a piece standing on the ground (colours multiply its material's).
void stainTowardsFoot(Mesh& mesh, float height, Vec4 stain);

// A terrain grid of rows x columns samples, `cellSize` metres apart, heights row-major (metres).
// Sample (row r, column c) sits at local x = (c - (columns - 1) / 2) * cellSize,
// z = (r - (rows - 1) / 2) * cellSize, y = heights[r * columns + c]: centred on the origin in x
// and z, as a Heightfield collider with the same samples.
std::shared_ptr<Mesh> heightfieldMesh(int rows, int columns, float cellSize, const std::vector<float>& heights);

// The same grid cut into square pieces of at most `cells` x `cells` cells, each a mesh of its own
// in the whole grid's frame (the edges shared, so no seam shows), so the renderer can leave out
// the pieces out of view rather than draw all the ground every frame.
std::vector<std::shared_ptr<Mesh>> heightfieldPieces(const Mesh& whole, int rows, int columns, int cells);
