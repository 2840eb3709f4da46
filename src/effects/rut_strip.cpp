#include "effects/rut_strip.h"

#include <algorithm>
#include <cassert>

namespace {

// The groove's look, multiplied by its material: darkest and wettest in the middle, where the
// tread packed it down, lighter at the rims, whose pushed-up mud the light catches.
constexpr Vec4 kMiddle{0.42f, 0.36f, 0.31f, 0.95f};
constexpr Vec4 kRim{1.0f, 0.9f, 0.78f, 0.4f};
// The rims' normals lean in towards the middle by this much, so the light reads a groove.
constexpr float kRimLean = 0.7f;
constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

RutStrip::RutStrip(int segments, int fadingSegments, float width)
    : capacity_(std::max(segments, 1)),
      fading_(std::clamp(fadingSegments, 1, std::max(segments, 1))),
      halfWidth_(width * 0.5f),
      mesh_(std::make_shared<Mesh>()) {
    Mesh& mesh = *mesh_;
    mesh.name = "ruts";
    const auto vertices = static_cast<std::size_t>(capacity_ * kVerticesPerSegment);
    mesh.positions.assign(vertices, Vec3(0.0f));
    mesh.normals.assign(vertices, kUp);
    mesh.colors.assign(vertices, Vec4(0.0f));
    mesh.indices.reserve(static_cast<std::size_t>(capacity_ * kIndicesPerSegment));
    // Left, middle and right at the start (0, 1, 2) and at the end (3, 4, 5), wound
    // counter-clockwise seen from above.
    constexpr std::uint32_t kPattern[kIndicesPerSegment] = {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
    for (int slot = 0; slot < capacity_; ++slot)
        for (const std::uint32_t k : kPattern)
            mesh.indices.push_back(static_cast<std::uint32_t>(slot * kVerticesPerSegment) + k);
}

RutStrip::Edge RutStrip::edgeAt(Vec3 point, Vec3 direction) const {
    Vec3 along{direction.x, 0.0f, direction.z};
    along = glm::dot(along, along) > 1e-8f ? glm::normalize(along) : Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 right = glm::cross(kUp, along) * halfWidth_;  // +x is right of +z
    return {point - right, point, point + right};
}

void RutStrip::add(const Edge& from, const Edge& to) {
    const int slot = next_;
    write(slot, from, to);
    shade(slot, 1.0f);
    next_ = (next_ + 1) % capacity_;
    count_ = std::min(count_ + 1, capacity_);
    shadeOldest();
    Mesh& mesh = *mesh_;
    // The bounds only grow: a ring spread over a course is culled as a whole, and cheaply.
    if (!bounded_) mesh.boundsMin = mesh.boundsMax = from.middle;
    bounded_ = true;
    for (const Vec3& p : {from.left, from.right, to.left, to.right}) {
        mesh.boundsMin = glm::min(mesh.boundsMin, p);
        mesh.boundsMax = glm::max(mesh.boundsMax, p);
    }
    mesh.markChanged();
}

int RutStrip::slotOf(int age) const { return ((next_ - 1 - age) % capacity_ + capacity_) % capacity_; }

float RutStrip::strength(int age) const {
    if (age < 0 || age >= count_) return 0.0f;
    // How many more segments this one outlives: none for the oldest of a full ring.
    const int left = capacity_ - 1 - age;
    return std::min(1.0f, static_cast<float>(left + 1) / static_cast<float>(fading_ + 1));
}

// The ground's normal under a segment, from how its rims lie across it and how it climbs along:
// on a slope the rut is lit as the ground around it is.
Vec3 RutStrip::groundNormal(const Edge& from, const Edge& to) {
    const Vec3 across = (from.right - from.left) + (to.right - to.left);
    Vec3 along = to.middle - from.middle;
    if (glm::dot(along, along) < 1e-8f) along = glm::cross(across, kUp);
    const Vec3 normal = glm::cross(along, across);
    if (glm::dot(normal, normal) < 1e-12f) return kUp;
    const Vec3 unit = glm::normalize(normal);
    return unit.y < 0.0f ? -unit : unit;
}

void RutStrip::write(int slot, const Edge& from, const Edge& to) {
    Mesh& mesh = *mesh_;
    const auto base = static_cast<std::size_t>(slot * kVerticesPerSegment);
    const Vec3 ground = groundNormal(from, to);
    const Edge* edges[] = {&from, &to};
    for (std::size_t end = 0; end < 2; ++end) {
        const Edge& edge = *edges[end];
        // Level across the ground, so a rim leans towards the middle by the same on either side.
        const Vec3 across = edge.right - edge.left;
        const Vec3 inwards = glm::normalize(across - ground * glm::dot(across, ground));
        const std::size_t at = base + end * 3;
        mesh.positions[at] = edge.left;
        mesh.positions[at + 1] = edge.middle;
        mesh.positions[at + 2] = edge.right;
        mesh.normals[at] = glm::normalize(ground + inwards * kRimLean);
        mesh.normals[at + 1] = ground;
        mesh.normals[at + 2] = glm::normalize(ground - inwards * kRimLean);
    }
}

void RutStrip::shade(int slot, float strength) {
    Mesh& mesh = *mesh_;
    const auto base = static_cast<std::size_t>(slot * kVerticesPerSegment);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kVerticesPerSegment); ++i) {
        const Vec4 look = i % 3 == 1 ? kMiddle : kRim;
        mesh.colors[base + i] = Vec4(Vec3(look), look.a * strength);
    }
}

// Only the oldest segments change how strongly they show as the ring fills and turns.
void RutStrip::shadeOldest() {
    for (int age = std::max(0, capacity_ - fading_ - 1); age < count_; ++age) shade(slotOf(age), strength(age));
}
