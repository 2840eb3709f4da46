#pragma once
// One piece of a terrain grid as its own mesh, at full detail or coarser for the distance.

#include <memory>
#include <vector>

#include "platform/render.h"

// The samples of a piece: rows r0..r1 and columns c0..c1 of the whole grid, both ends included.
struct GridSpan {
    int r0, r1, c0, c1;
};

// The part `span` of `whole` (a heightfieldMesh of `columns` columns) in the whole grid's frame.
// Its inside is sampled every `step` samples, its rim at every sample, so a coarse piece meets
// a neighbour of any detail along the same edge and no crack opens between them. Step 1 is the
// grid itself, cell for cell. The bounds are those of the full-detail piece.
std::shared_ptr<Mesh> heightfieldPiece(const Mesh& whole, int columns, GridSpan span, int step);

// How far the piece drawn every `step` samples strays from `whole` at the samples it leaves out:
// in height (metres), and in its vertex colours (the ground's layer weights, 0 to 1).
struct PieceError {
    float height = 0.0f;
    float colour = 0.0f;
};
PieceError heightfieldPieceError(const Mesh& whole, int columns, GridSpan span, int step);

// The grid of rows x columns samples cut into square spans of at most `cells` x `cells` cells,
// row by row, the last ones narrower; neighbours share their edge samples.
std::vector<GridSpan> heightfieldSpans(int rows, int columns, int cells);
