#pragma once
// Ruts behind the truck's tyres in mud. While a wheel touches ground that keeps ruts (the surface
// table says which) and rolls on, every `segmentLength` it travels adds a segment of one rut
// strip, from where it was to where it is; the strip keeps the level's ruts in a fixed ring,
// the oldest fading first (rut_strip.h). One mesh holds all four wheels' ruts.

#include <memory>
#include <vector>

#include "effects/rut_strip.h"
#include "platform/behaviour.h"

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
    static bool cutsRut(const WheelCollider& wheel);
    void follow(const WheelCollider& wheel, Track& track);

    std::shared_ptr<RutStrip> ruts_;  // made at start, so a copy that starts makes its own
    std::vector<Track> tracks_;
};
