#include <cmath>
#include <cstddef>
#include <memory>

#include "content/course_dressing.h"
#include "content/material_set.h"
#include "content/mesh_shapes.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

constexpr float kDeckThickness = 0.6f;
constexpr float kChunkLength = 5.0f;  // metres of route per straight slab
constexpr float kOverlap = 0.3f;      // each slab runs this far past its ends, so no seam catches a wheel
constexpr float kBehindStart = 8.0f;  // a deck under the start reaches back under the whole truck

struct DeckDress {
    DeckLook look;
    std::shared_ptr<Material> material;
};

DeckDress deckDress(SurfaceKind surface) {
    const MaterialSet& looks = materialSet();
    if (surface == SurfaceKind::Wood) return {DeckLook::Planks, looks.plankDeck};
    if (surface == SurfaceKind::Steel) return {DeckLook::SteelPlates, looks.steelDeck};
    return {DeckLook::ConcreteSlabs, looks.concreteDeck};
}

// Lays one slab from `from` to `to`; `along` is how far down the run of decks its near end lies,
// and moves on past it.
void buildSlab(const CourseSite& site, const std::string& name, const RouteSample& from, const RouteSample& to,
               float& along) {
    const Vec3 run = to.point - from.point;
    const float flat = std::sqrt(run.x * run.x + run.z * run.z);
    const Vec3 size{from.width, kDeckThickness, glm::length(run) + 2.0f * kOverlap};
    GameObject& slab = site.scene.createObject(name, &site.root);
    slab.transform().setPosition(coursePoint(site.start, (from.point + to.point) * 0.5f));
    const float yaw = site.start.heading + glm::degrees(std::atan2(run.x, run.z));
    const float pitch = -glm::degrees(std::atan2(run.y, flat));  // a positive tilt about x dips the far end
    slab.transform().setEulerAngles({pitch, yaw, 0.0f});
    auto& collider = slab.addComponent<Collider>();
    collider.shape = ColliderShape::Box;
    collider.size = size;
    collider.center = {0.0f, -kDeckThickness * 0.5f, 0.0f};
    collider.surface = to.surface;
    auto& renderer = slab.addComponent<MeshRenderer>();
    const DeckDress dress = deckDress(to.surface);
    renderer.mesh = deckMesh(size, collider.center, dress.look, along - kOverlap);
    along += glm::length(run);
    renderer.material = dress.material;
    if (site.groundRule) site.groundRule(slab);
}

}  // namespace

void buildDecks(const CourseSite& site, const std::string& name) {
    const auto& samples = site.route.samples();
    int count = 0;
    float along = 0.0f;
    if (samples.size() > 1 && samples[1].stretch == StretchKind::Deck) {
        RouteSample behind = samples.front();
        behind.point -= samples.front().direction * kBehindStart;
        buildSlab(site, name + "Deck" + std::to_string(++count), behind, samples.front(), along);
    }
    std::size_t from = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i].stretch != StretchKind::Deck) {
            from = i;
            continue;
        }
        const bool runEnds = i + 1 == samples.size() || samples[i + 1].stretch != StretchKind::Deck;
        if (samples[i].along - samples[from].along >= kChunkLength || runEnds) {
            buildSlab(site, name + "Deck" + std::to_string(++count), samples[from], samples[i], along);
            from = i;
        }
    }
}
