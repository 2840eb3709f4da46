#include "content/heightfield_piece.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// from, from + step, ... and always `to`.
std::vector<int> samplesEvery(int from, int to, int step) {
    std::vector<int> at;
    for (int i = from; i < to; i += step) at.push_back(i);
    at.push_back(to);
    return at;
}

// A piece less than two coarse cells across would keep samples on opposite sides of a cell, and
// no fan from a corner reaches them all: such a narrow piece (at the grid's edge) stays whole.
int coarseStep(GridSpan span, int step) {
    const int across = std::min(span.r1 - span.r0, span.c1 - span.c0);
    return across >= 2 * step ? step : 1;
}

struct Sample {
    int r, c;
};

class PieceBuilder {
public:
    PieceBuilder(const Mesh& whole, int columns, GridSpan span, int step)
        : whole_(whole), columns_(columns), span_(span), width_(span.c1 - span.c0 + 1),
          rows_(samplesEvery(span.r0, span.r1, step)), cols_(samplesEvery(span.c0, span.c1, step)),
          vertexOf_(static_cast<std::size_t>((span.r1 - span.r0 + 1) * width_), kNone) {
        piece_ = std::make_shared<Mesh>();
        piece_->name = whole.name;
    }

    // Every array at its exact size: a course keeps hundreds of pieces, and growing ones keep
    // up to half as much again unused.
    std::shared_ptr<Mesh> build() {
        reserveVertices();
        addVertices();
        for (std::size_t i = 0; i + 1 < rows_.size(); ++i)
            for (std::size_t j = 0; j + 1 < cols_.size(); ++j) addCell(rows_[i], rows_[i + 1], cols_[j], cols_[j + 1]);
        piece_->indices.shrink_to_fit();
        return piece_;
    }

private:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    bool onRim(int r, int c) const { return r == span_.r0 || r == span_.r1 || c == span_.c0 || c == span_.c1; }
    bool onCoarseGrid(int r, int c) const {
        return std::binary_search(rows_.begin(), rows_.end(), r) && std::binary_search(cols_.begin(), cols_.end(), c);
    }
    // The piece's vertex for a sample of the whole grid, added at its first use.
    std::uint32_t vertexOf(int r, int c) {
        std::uint32_t& index = vertexOf_[static_cast<std::size_t>((r - span_.r0) * width_ + (c - span_.c0))];
        if (index != kNone) return index;
        index = static_cast<std::uint32_t>(piece_->positions.size());
        const auto from = static_cast<std::size_t>(r * columns_ + c);
        piece_->positions.push_back(whole_.positions[from]);
        piece_->normals.push_back(whole_.normals[from]);
        if (!whole_.uvs.empty()) piece_->uvs.push_back(whole_.uvs[from]);
        if (!whole_.colors.empty()) piece_->colors.push_back(whole_.colors[from]);
        return index;
    }

    void reserveVertices() {
        std::size_t kept = 0;
        for (int r = span_.r0; r <= span_.r1; ++r)
            for (int c = span_.c0; c <= span_.c1; ++c)
                if (onRim(r, c) || onCoarseGrid(r, c)) ++kept;
        piece_->positions.reserve(kept);
        piece_->normals.reserve(kept);
        if (!whole_.uvs.empty()) piece_->uvs.reserve(kept);
        if (!whole_.colors.empty()) piece_->colors.reserve(kept);
    }

    // Row by row, as the whole grid lays them out.
    void addVertices() {
        for (int r = span_.r0; r <= span_.r1; ++r)
            for (int c = span_.c0; c <= span_.c1; ++c)
                if (onRim(r, c) || onCoarseGrid(r, c)) vertexOf(r, c);
    }

    void addTriangle(Sample a, Sample b, Sample c) {
        for (const Sample& s : {a, b, c}) piece_->indices.push_back(vertexOf(s.r, s.c));
    }

    // The cell between sample rows ra < rb and columns ca < cb. Split along the collider's
    // diagonal when only its corners are drawn; a fan of its outline when one of its sides lies
    // on the piece's rim and so keeps every sample.
    void addCell(int ra, int rb, int ca, int cb) {
        outline_.clear();
        walk({ra, ca}, {rb, ca});  // up the left side
        walk({rb, ca}, {rb, cb});  // along the top
        walk({rb, cb}, {ra, cb});  // down the right side
        walk({ra, cb}, {ra, ca});  // back along the bottom
        if (outline_.size() == 4) {
            const Sample v00{ra, ca}, v10{rb, ca}, v01{ra, cb}, v11{rb, cb};
            addTriangle(v00, v10, v01);
            addTriangle(v01, v10, v11);
            return;
        }
        const std::size_t apex = fanApex(ra, rb, ca, cb);
        const std::size_t n = outline_.size();
        for (std::size_t i = 1; i + 1 < n; ++i)
            addTriangle(outline_[apex], outline_[(apex + i) % n], outline_[(apex + i + 1) % n]);
    }

    // The samples from `from` towards `to` along one side, `to` left for the next side: every
    // sample on the rim, only the corner inside.
    void walk(Sample from, Sample to) {
        outline_.push_back(from);
        const bool rim = from.r == to.r ? from.r == span_.r0 || from.r == span_.r1
                                        : from.c == span_.c0 || from.c == span_.c1;
        if (!rim) return;
        const int dr = (to.r > from.r) - (to.r < from.r);
        const int dc = (to.c > from.c) - (to.c < from.c);
        for (Sample s{from.r + dr, from.c + dc}; s.r != to.r || s.c != to.c; s = {s.r + dr, s.c + dc})
            outline_.push_back(s);
    }

    // A corner of the cell whose two sides are bare (only the corners on them), from which a fan
    // reaches every sample of the outline. Every cell has one, as a piece is at least two coarse
    // cells across (see coarseStep).
    std::size_t fanApex(int ra, int rb, int ca, int cb) const {
        for (std::size_t i = 0; i < outline_.size(); ++i) {
            const Sample corner = outline_[i];
            if ((corner.r != ra && corner.r != rb) || (corner.c != ca && corner.c != cb)) continue;
            const auto onItsSides = std::count_if(outline_.begin(), outline_.end(),
                                                  [&](Sample s) { return s.r == corner.r || s.c == corner.c; });
            if (onItsSides == 3) return i;  // itself and the two corners next to it
        }
        assert(false && "a cell with samples kept on opposite sides");
        return 0;
    }

    const Mesh& whole_;
    int columns_;
    GridSpan span_;
    int width_;
    std::vector<int> rows_, cols_;
    std::vector<std::uint32_t> vertexOf_;
    std::vector<Sample> outline_;
    std::shared_ptr<Mesh> piece_;
};

}  // namespace

std::shared_ptr<Mesh> heightfieldPiece(const Mesh& whole, int columns, GridSpan span, int step) {
    std::shared_ptr<Mesh> piece = PieceBuilder(whole, columns, span, coarseStep(span, std::max(step, 1))).build();
    // The full piece's box, so it is culled and shaded alike at every detail.
    piece->boundsMin = piece->boundsMax = whole.positions[static_cast<std::size_t>(span.r0 * columns + span.c0)];
    for (int r = span.r0; r <= span.r1; ++r)
        for (int c = span.c0; c <= span.c1; ++c) {
            const Vec3& p = whole.positions[static_cast<std::size_t>(r * columns + c)];
            piece->boundsMin = glm::min(piece->boundsMin, p);
            piece->boundsMax = glm::max(piece->boundsMax, p);
        }
    return piece;
}

// Each coarse cell is drawn as two triangles split along the collider's diagonal (a cell on the
// rim also keeps its rim's samples, which only brings it closer): every sample the cell leaves
// out is measured against its triangle.
PieceError heightfieldPieceError(const Mesh& whole, int columns, GridSpan span, int step) {
    PieceError error;
    step = coarseStep(span, std::max(step, 1));
    if (step == 1) return error;
    const std::vector<int> rows = samplesEvery(span.r0, span.r1, step);
    const std::vector<int> cols = samplesEvery(span.c0, span.c1, step);
    auto at = [&](int r, int c) { return static_cast<std::size_t>(r * columns + c); };
    const bool coloured = !whole.colors.empty();
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t j = 0; j + 1 < cols.size(); ++j) {
            const int ra = rows[i], rb = rows[i + 1], ca = cols[j], cb = cols[j + 1];
            for (int r = ra; r <= rb; ++r)
                for (int c = ca; c <= cb; ++c) {
                    const float u = static_cast<float>(c - ca) / static_cast<float>(cb - ca);
                    const float v = static_cast<float>(r - ra) / static_cast<float>(rb - ra);
                    // The triangle (ra,ca) (rb,ca) (ra,cb) below the diagonal, (ra,cb) (rb,ca) (rb,cb) above.
                    const bool lower = u + v <= 1.0f;
                    const std::array<std::size_t, 3> corners =
                        lower ? std::array{at(ra, ca), at(rb, ca), at(ra, cb)} : std::array{at(rb, cb), at(ra, cb), at(rb, ca)};
                    const std::array<float, 3> weights = lower ? std::array{1.0f - u - v, v, u}
                                                               : std::array{u + v - 1.0f, 1.0f - v, 1.0f - u};
                    float height = 0.0f;
                    Vec4 colour(0.0f);
                    for (std::size_t k = 0; k < 3; ++k) {
                        height += weights[k] * whole.positions[corners[k]].y;
                        if (coloured) colour += weights[k] * whole.colors[corners[k]];
                    }
                    const std::size_t here = at(r, c);
                    error.height = std::max(error.height, std::abs(whole.positions[here].y - height));
                    if (!coloured) continue;
                    const Vec4 off = glm::abs(whole.colors[here] - colour);
                    error.colour = std::max({error.colour, off.x, off.y, off.z, off.w});
                }
        }
    return error;
}

std::vector<GridSpan> heightfieldSpans(int rows, int columns, int cells) {
    std::vector<GridSpan> spans;
    for (int r0 = 0; r0 + 1 < rows; r0 += cells)
        for (int c0 = 0; c0 + 1 < columns; c0 += cells)
            spans.push_back({r0, std::min(r0 + cells, rows - 1), c0, std::min(c0 + cells, columns - 1)});
    return spans;
}
