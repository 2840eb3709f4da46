#include "engine/render/ground_occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/physics.h"

namespace {

// Metres along the ground between the heights a line is tested at: a sample spacing of the
// course ground, whose crests are broader than that.
constexpr float kStep = 4.0f;

// The field's height under a local point, on the two triangles each cell is drawn and collided
// as (split from its (r + 1, c) corner to its (r, c + 1) one); false outside the field.
bool heightUnder(const ColliderGeometry& field, Vec2 local, float& height) {
    const Vec2 onGrid = field.gridPosition(local.x, local.y);
    const float fc = onGrid.x;
    const float fr = onGrid.y;
    if (!(fc >= 0.0f && fr >= 0.0f && fc < static_cast<float>(field.columns - 1) && fr < static_cast<float>(field.rows - 1)))
        return false;
    const int c = static_cast<int>(fc);
    const int r = static_cast<int>(fr);
    const float tx = fc - static_cast<float>(c);
    const float tz = fr - static_cast<float>(r);
    auto at = [&](int rr, int cc) { return field.heights[static_cast<std::size_t>(rr * field.columns + cc)]; };
    const float h01 = at(r, c + 1), h10 = at(r + 1, c);
    if (tx + tz <= 1.0f) {
        const float h00 = at(r, c);
        height = h00 + tx * (h01 - h00) + tz * (h10 - h00);
    } else {
        const float h11 = at(r + 1, c + 1);
        height = h11 + (1.0f - tx) * (h10 - h11) + (1.0f - tz) * (h01 - h11);
    }
    return true;
}

}  // namespace

void GroundOcclusion::addGround(const ColliderGeometry& field, const glm::mat4& localToWorld) {
    if (field.columns < 2 || field.rows < 2 ||
        field.heights.size() != static_cast<std::size_t>(field.columns) * static_cast<std::size_t>(field.rows))
        return;
    for (const Ground& known : grounds_)
        if (known.field == &field) return;
    if (&field != highestOf_) {
        highestOf_ = &field;
        highest_ = *std::max_element(field.heights.begin(), field.heights.end());
    }
    grounds_.push_back({&field, glm::inverse(localToWorld), highest_});
}

bool GroundOcclusion::hides(Vec3 eye, Vec3 centre, float radius) const {
    if (grounds_.empty()) return false;
    const Vec3 toThing = centre - eye;
    const float across = std::sqrt(toThing.x * toThing.x + toThing.z * toThing.z);
    if (across - radius < kNearest) return false;
    const Vec3 side = Vec3(-toThing.z, 0.0f, toThing.x) * (radius / across);
    const Vec3 top = centre + Vec3(0.0f, radius, 0.0f);
    for (const Vec3 target : {top, top - side, top + side}) {
        bool blocked = false;
        for (const Ground& ground : grounds_)
            if (blocks(ground, eye, target, radius)) blocked = true;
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
    // A line that stays above the highest ground from here on cannot be blocked any more.
    const float clear = ground.highest - kClearance;
    for (float along = kStep; along < end; along += kStep) {
        const Vec3 p = from + line * (along / length);
        if (p.y > clear && to.y > clear) return false;
        float height = 0.0f;
        if (heightUnder(*ground.field, {p.x, p.z}, height) && height > p.y + kClearance) return true;
    }
    return false;
}
