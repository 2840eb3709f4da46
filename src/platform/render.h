#pragma once
// What the renderer draws: meshes with materials, the camera, lights and particle systems.
// All of it is plain data on components; the windowed game draws it, the headless game keeps it
// for tests and the dump.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

// Triangles in the object's local frame, metres. Shared between copies of an object.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position
    std::vector<Vec2> uvs;               // one per position, or empty
    std::vector<Vec4> colors;            // one per position, or empty (white)
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    Vec3 boundsMin{0.0f};                // local bounding box, for culling
    Vec3 boundsMax{0.0f};
    void computeBounds();
};

// How a surface looks. `surface` picks the shader's treatment; `color` tints it.
enum class Surface {
    Standard,  // lit, coloured
    Terrain,   // mud, grass and rock blended by slope and height
    Mud,       // dark, wet, glossy
    Water,     // murky, translucent, moving
    Glow,      // unlit and bright: goal bays, markers
    Metal,     // painted metal with a sharp highlight
    Rubber,    // tyres
    Glass
};

struct Material {
    std::string name;
    Surface surface = Surface::Standard;
    Vec4 color{1.0f};       // linear RGBA; alpha below 1 draws translucent
    float glossiness = 0.2f;  // 0 matte to 1 mirror-like
    // Named float properties ("_Wetness", "_Exposure"); 0 when unset.
    float getFloat(const std::string& property) const;
    void setFloat(const std::string& property, float value);

private:
    struct FloatProperty {
        std::string name;
        float value;
    };
    std::vector<FloatProperty> floats_;
};

// A simpler mesh drawn in place of the full one once the object is small on screen: its bounding
// radius over its distance below `belowScreenSize` (0.05: about 36 pixels tall at 720p).
struct MeshLevel {
    std::shared_ptr<const Mesh> mesh;
    float belowScreenSize = 0.0f;
};

class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    std::vector<MeshLevel> lods;  // optional, largest belowScreenSize first
    std::shared_ptr<Material> material;  // shared: changing it changes every renderer using it
    bool castShadows = true;
    bool visible = true;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1500.0f;    // metres
};

// The scene's sun; its colour and intensity come from RenderSettings (lightColor, lightIntensity)
// unless it sets its own. It shines along its object's forward (+z).
class Light : public Component {
public:
    Vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
};

// A cone of light from its object along its forward (+z): the truck's headlights. Cheap: the
// renderer lights with the first kMostSpotLights it finds. What it adds fades out as the sun
// brightens (by day the eye would not see it), so headlights can stay on.
class SpotLight : public Component {
public:
    static constexpr int kMostSpotLights = 2;
    Vec3 color{1.0f, 0.93f, 0.78f};
    float intensity = 2.5f;
    float range = 35.0f;       // metres where the light has faded out
    float coneAngle = 50.0f;   // degrees across the cone, out to where its light ends
};

// A stream of small quads: spray, splashes, mud, rain.
class ParticleSystem : public Component {
public:
    Vec4 color{1.0f};
    float emissionRate = 30.0f;  // particles per second while playing
    float lifetime = 1.0f;       // seconds
    float startSpeed = 4.0f;     // m/s, along the object's forward, spread by `spread`
    float spread = 0.4f;         // 0 straight to 1 hemisphere
    float size = 0.2f;           // metres
    float gravity = 1.0f;        // multiple of Physics::gravity
    bool playOnAwake = true;
    bool looping = true;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    bool playing_ = false;
};
