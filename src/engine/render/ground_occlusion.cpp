#include "engine/render/ground_occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/physics.h"

namespace {

// Metres along the ground between the heights a line is tested at: a sample spacing of the
// course ground, whose crests are broader than that.
constexpr float kStep = 4.0f;

// The field's height at a point of its grid (see ColliderGeometry::gridPosition), on the two
// triangles each cell is drawn and collided as (split from its (r + 1, c) corner to its (r, c + 1) one).
float heightAt(const ColliderGeometry& field, int r, int c, float tx, float tz) {
    auto at = [&](int rr, int cc) { return field.heights[static_cast<std::size_t>(rr * field.columns + cc)]; };
    const float h01 = at(r, c + 1), h10 = at(r + 1, c);
    if (tx + tz <= 1.0f) {
        const float h00 = at(r, c);
        return h00 + tx * (h01 - h00) + tz * (h10 - h00);
    }
    const float h11 = at(r + 1, c + 1);
    return h11 + (1.0f - tx) * (h10 - h11) + (1.0f - tz) * (h01 - h11);
}

}  // namespace

void GroundOcclusion::addGround(const ColliderGeometry& field, const glm::mat4& localToWorld) {
    if (field.columns < 2 || field.rows < 2 ||
        field.heights.size() != static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows))
        return;
    const std::size_t known = fieldOf(field);
    for (const Ground& ground : grounds_)
        if (ground.field == known) return;
    grounds_.push_back({known, glm::inverse(localToWorld)});
}

std::size_t GroundOcclusion::fieldOf(const ColliderGeometry& geometry) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const Field& known = fields_[i];
        if (known.geometry == &geometry && known.heights == geometry.heights.data() &&
            known.columns == geometry.columns && known.rows == geometry.rows)
            return i;
    }
    const int cellColumns = geometry.columns - 1;
    const int cellRows = geometry.rows - 1;
    const int blockColumns = (cellColumns + kBlockCells - 1) / kBlockCells;
    const int blockRows = (cellRows + kBlockCells - 1) / kBlockCells;
    Field field{&geometry,
                geometry.heights.data(),
                geometry.columns,
                geometry.rows,
                *std::max_element(geometry.heights.begin(), geometry.heights.end()),
                blockColumns,
                std::vector<float>(static_cast<std::size_t>(blockColumns * blockRows), -1e30f)};
    // A block's cells take in the samples on its far edges too.
    for (int r = 0; r < geometry.rows; ++r)
        for (int c = 0; c < geometry.columns; ++c) {
            const float height = geometry.heights[static_cast<std::size_t>(r * geometry.columns + c)];
            for (int br = std::max(r - 1, 0) / kBlockCells; br <= std::min(r, cellRows - 1) / kBlockCells; ++br)
                for (int bc = std::max(c - 1, 0) / kBlockCells; bc <= std::min(c, cellColumns - 1) / kBlockCells; ++bc) {
                    float& highest = field.blockHighest[static_cast<std::size_t>(br * blockColumns + bc)];
                    highest = std::max(highest, height);
                }
        }
    fields_.push_back(std::move(field));
    return fields_.size() - 1;
}

bool GroundOcclusion::hides(Vec3 eye, Vec3 centre, float radius) const {
    if (grounds_.empty()) return false;
    const Vec3 toThing = centre - eye;
    const float across = std::sqrt(toThing.x * toThing.x + toThing.z * toThing.z);
    if (across - radius < kNearest) return false;
    const Vec3 side = Vec3(-toThing.z, 0.0f, toThing.x) * (radius / across);
    const Vec3 top = centre + Vec3(0.0f, radius, 0.0f);
    for (const Vec3 target : {top, top - side, top + side}) {
        const bool blocked = std::any_of(grounds_.begin(), grounds_.end(),
                                         [&](const Ground& ground) { return blocks(ground, eye, target, radius); });
        if (!blocked) return false;
    }
    return true;
}

// Whether the ground rises clear above the line from `eye` to `target`, tested from the eye
// out to kReach or to `stopShort` metres before the target, where the thing itself stands.
bool GroundOcclusion::blocks(const Ground& ground, Vec3 eye, Vec3 target, float stopShort) const {
    const Vec3 from = Vec3(ground.worldToLocal * Vec4(eye, 1.0f));
    const Vec3 to = Vec3(ground.worldToLocal * Vec4(target, 1.0f));
    const Vec3 line = to - from;
    const float length = std::sqrt(line.x * line.x + line.z * line.z);
    const float end = std::min(length - stopShort, kReach);
    const Field& field = fields_[ground.field];
    const ColliderGeometry& geometry = *field.geometry;
    // A line that stays above the highest ground from here on cannot be blocked any more.
    const float clear = field.highest - kClearance;
    // The line on the field's grid, and what each step adds to it: no division in the loop.
    const float perStep = kStep / length;
    const Vec2 gridFrom = geometry.gridPosition(from.x, from.z);
    const Vec2 gridStep = (geometry.gridPosition(to.x, to.z) - gridFrom) * perStep;
    const float heightStep = line.y * perStep;
    const auto lastColumn = static_cast<float>(geometry.columns - 1);
    const auto lastRow = static_cast<float>(geometry.rows - 1);
    for (int step = 1; static_cast<float>(step) * kStep < end; ++step) {
        const auto steps = static_cast<float>(step);
        const float y = from.y + heightStep * steps;
        if (y > clear && to.y > clear) return false;
        const Vec2 onGrid = gridFrom + gridStep * steps;
        if (!(onGrid.x >= 0.0f && onGrid.y >= 0.0f && onGrid.x < lastColumn && onGrid.y < lastRow)) continue;
        const int c = static_cast<int>(onGrid.x);
        const int r = static_cast<int>(onGrid.y);
        const float over = y + kClearance;
        if (field.blockHighest[static_cast<std::size_t>((r / kBlockCells) * field.blockColumns + c / kBlockCells)] <= over)
            continue;
        if (heightAt(geometry, r, c, onGrid.x - static_cast<float>(c), onGrid.y - static_cast<float>(r)) > over)
            return true;
    }
    return false;
}
