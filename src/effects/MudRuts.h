#pragma once
// Ruts behind the truck's tyres in mud. While a wheel touches ground that keeps ruts (the surface
// table says which) or runs through a "Mud" zone's slab, and rolls on, every `segmentLength` it
// travels adds a segment of one rut strip, from where it was to where it is; the strip keeps the
// level's ruts in a fixed ring, the oldest fading first (rut_strip.h). One mesh holds all four
// wheels' ruts. A rut lies on what shows: the slab's top in a zone, else the ground, each rim on
// the ground beside the tyre, so on a side slope neither rim sinks in.

#include <memory>
#include <optional>
#include <vector>

#include "effects/mud_slabs.h"
#include "effects/rut_strip.h"
#include "platform/behaviour.h"

class Collider;
class MeshRenderer;
class WheelCollider;

class MudRuts : public Behaviour {
public:
    std::vector<WheelCollider*> wheels;  // assigned in the scene
    MeshRenderer* strip = nullptr;       // draws the ruts; given the strip's mesh at start
    int segments = 640;                  // the ring: a few hundred metres of rut for four wheels
    int fadingSegments = 160;
    float width = 0.55f;                 // metres: the tread and the mud it pushes aside
    float segmentLength = 0.45f;         // metres a wheel rolls between segments
    float lift = 0.03f;                  // metres above the ground, so the ground never shows through

    void start() override;
    void update() override;
    // Null until started.
    const RutStrip* ruts() const { return ruts_.get(); }

private:
    struct Track {
        bool running = false;  // the wheel is cutting a rut
        bool edged = false;    // its rut has a segment, whose end the next one starts from
        Vec3 last{0.0f};
        RutStrip::Edge edge;
    };
    // The height a wheel's rut lies at, or none where it cuts no rut.
    std::optional<float> rutHeight(const WheelCollider& wheel) const;
    // The height of what shows at `point`, beside a tyre on `ground` at height `near`.
    float surfaceHeight(Vec3 point, const Collider* ground, float near) const;
    RutStrip::Edge laidEdge(Vec3 point, Vec3 along, const Collider* ground) const;
    void follow(const WheelCollider& wheel, Track& track);

    std::shared_ptr<RutStrip> ruts_;  // made at start, so a copy that starts makes its own
    MudSlabs slabs_;
    std::vector<Track> tracks_;
};
