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

class GameObject;

namespace engine {
class ParticleWorld;
}

// Triangles in the object's local frame, metres. Shared between copies of an object.
// A mesh that changes after it was first drawn says so (setVertices or markChanged): the renderer
// uploads it again when its revision has moved.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;           // one per position
    std::vector<Vec2> uvs;               // one per position, or empty
    std::vector<Vec4> colors;            // one per position, or empty (white)
    std::vector<std::uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
    Vec3 boundsMin{0.0f};                // local bounding box, for culling
    Vec3 boundsMax{0.0f};
    std::uint32_t revision = 0;          // counts changes to the vertices, normals, uvs, colours or indices

    const std::vector<Vec3>& vertices() const { return positions; }
    // Replaces the positions (normals, uvs and colours stay) and counts a change.
    void setVertices(const std::vector<Vec3>& replacement);
    void markChanged() { ++revision; }  // after editing the vectors in place
    void computeBounds();               // boundsMin and boundsMax from the positions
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

// A picture a material is painted with: an asset file ("textures/wood.png"), decoded by the
// windowed game the first time a material with it is drawn and kept. Headless games never read
// its pixels. One Texture per file, shared by the materials that name it.
struct Texture {
    std::string file;
};

struct Material {
    std::string name;
    Surface surface = Surface::Standard;
    Vec4 color{1.0f};       // linear RGBA; alpha below 1 draws translucent
    // The base colour's picture, multiplied by `color` (its texels are sRGB); none: plain.
    // Drawn on standard, metal and rubber surfaces, by the mesh's uvs.
    std::shared_ptr<const Texture> baseColorTexture;
    float glossiness = 0.2f;  // 0 matte to 1 mirror-like
    // Named float properties ("_Wetness", "_Exposure"; "_Haze" on terrain: how much air, per
    // metre, lies between the eye and it, so land far below reads as far); 0 when unset.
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
// Pixels a radian in the middle of a 720-pixel view 60 degrees tall (360 / tan 30 degrees): what a
// level's screen size is judged against.
constexpr float kViewPixelsPerRadian = 623.5f;

struct MeshLevel {
    std::shared_ptr<const Mesh> mesh;
    float belowScreenSize = 0.0f;
};

class MeshRenderer final : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    std::vector<MeshLevel> lods;  // optional, largest belowScreenSize first
    // This renderer's own copy of its mesh, made on first use, to change without touching the
    // objects that share the original (its simpler levels go); null when it has no mesh.
    Mesh* ownMesh();
    std::shared_ptr<Material> material;  // shared: changing it changes every renderer using it
    bool castShadows = true;
    bool visible = true;

private:
    struct OwnCopy {  // a copied renderer starts without one, so it never edits the original's
        std::shared_ptr<Mesh> mesh;
        OwnCopy() = default;
        OwnCopy(const OwnCopy&) {}
        OwnCopy& operator=(const OwnCopy&) = delete;
    };
    OwnCopy own_;
};

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1500.0f;    // metres
    // What the camera keeps in view (the driven truck), set by the behaviour that moves it while
    // it follows; null when it follows nothing. The banners keep off what it follows.
    GameObject* follows = nullptr;
    // On an object that is also a UI element (UiElement): the camera draws only inside that
    // element's rect, over the UI, with no sky: a picture within a screen (a model on a menu).
    // It is not the screen's own view, which stays with another camera or none.
    bool insetInUiRect = false;
    // Set while a player steers the camera to look round a level (the free camera): the ads keep
    // to the one strip they take while driving, off the view.
    bool looksAround = false;
};

// The scene's sun; its colour and intensity come from RenderSettings (lightColor, lightIntensity)
// unless it sets its own. It shines along its object's forward (+z).
class Light final : public Component {
public:
    Vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
};

// A cone of light from its object along its forward (+z): the truck's headlights. Cheap: the
// renderer lights with the first kMostSpotLights it finds. What it adds fades out as the sun
// brightens (by day the eye would not see it), so headlights can stay on.
class SpotLight final : public Component {
public:
    static constexpr int kMostSpotLights = 2;
    Vec3 color{1.0f, 0.93f, 0.78f};
    float intensity = 2.5f;
    float range = 35.0f;       // metres where the light has faded out
    float coneAngle = 50.0f;   // degrees across the cone, out to where its light ends
};

// One live particle, world space. Its colour and size are what the renderer draws this frame.
struct Particle {
    Vec3 position{0.0f};  // metres
    Vec3 velocity{0.0f};  // m/s
    Vec4 color{1.0f};     // linear RGBA: the system's colour, its alpha fading out over the life
    float size = 0.2f;    // metres across: the start size, growing to 1.4x over the life
    float age = 0.0f;     // seconds
    float lifetime = 1.0f;
    float groundY = -1e30f;  // where it lands when the system collides with the ground
};

// A stream of small quads or streaks: spray, splashes, mud, rain. The engine simulates its particles in game
// time (after lateUpdate) from the game's one random generator, in a pool of `maxParticles` made
// when its scene has loaded; the renderer only draws them. Headless they live all the same.
class ParticleSystem final : public Component {
public:
    Vec4 color{1.0f};            // start colour, linear RGBA
    float emissionRate = 30.0f;  // particles per second while playing
    float lifetime = 1.0f;       // seconds, each particle 0.7x to 1x of it
    float startSpeed = 4.0f;     // m/s, along the object's forward, spread by `spread`, 0.7x to 1.3x
    float spread = 0.4f;         // 0 straight to 1 hemisphere
    float startSize = 0.2f;      // metres
    float gravity = 1.0f;        // multiple of Physics::gravity
    // Above 0, each particle is drawn as a streak along its motion, as long as it moves in this
    // many seconds and `size` wide (rain); 0 draws round puffs.
    float stretch = 0.0f;
    // The velocity of what the streaks are seen from (the camera carrying the rain, m/s): a
    // streak runs along its particle's motion relative to it, as the eye would see it blur, so
    // a truck driving into rain sees the streaks lean towards it.
    Vec3 viewerVelocity{0.0f};
    Vec3 emitBox{0.0f};          // full extents of the box round the object particles start in (rain: wide)
    // Particles stop where a ray straight down from their start meets a solid collider, and stay
    // there for the rest of their life (mud, drops); off, they fall through everything.
    bool collidesWithGround = false;
    int maxParticles = 256;      // the pool
    bool playOnAwake = true;
    bool looping = true;         // false: stops by itself after `duration` seconds of playing
    float duration = 1.0f;       // seconds, for systems that do not loop

    void play();
    void stop();  // emission stops; live particles live out their lives
    bool isPlaying() const { return playing_; }
    void emit(int count);  // a burst now, as many as the pool has room for
    void clear();          // every live particle goes at once

    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void onActivated() override;
    void onDeactivated() override;

private:
    friend class engine::ParticleWorld;
    void simulate(float seconds);
    void spawn();
    bool hasRoom() const;
    void makeRoom();

    std::vector<Particle> particles_;
    float owed_ = 0.0f;      // particles due but not yet emitted
    float playedFor_ = 0.0f;  // seconds since play, for systems that do not loop
    bool playing_ = false;
};
