#pragma once
// Draws a scene's 3D world into the bound framebuffer: the sky, the sun's shadow map, lit meshes
// (instanced, culled by frustum, fog distance and size on screen), translucent surfaces back to
// front, then particles.

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/live_components.h"
#include "engine/render/camera_view.h"
#include "engine/render/ground_occlusion.h"
#include "engine/render/sky_cells.h"
#include "engine/render/sky_palette.h"
#include "engine/render/gl/gl_flavor.h"
#include "engine/render/gl/gpu_mesh_cache.h"
#include "engine/render/gl/instance_upload.h"
#include "engine/render/gl/model_textures.h"
#include "engine/render/gl/ground_textures.h"
#include "engine/render/gl/particle_renderer.h"
#include "engine/render/gl/procedural_textures.h"
#include "engine/render/gl/shader_program.h"
#include "engine/render/gl/shader_tier.h"
#include "engine/render/gl/moving_objects.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/gl/warm_up_fixture.h"
#include "platform/render.h"

class Scene;
struct Material;
struct RenderSettings;

namespace engine::gl {

struct RenderStats {
    int drawCalls = 0;
    int visibleObjects = 0;
    int culledObjects = 0;
    std::int64_t triangles = 0;        // in the view
    std::int64_t shadowTriangles = 0;  // into the sun's shadow map
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the sky's program; false with a message when the context cannot. The textures are
    // made when the sky or the world is first drawn, and the world's programs when a scene with
    // a camera is first drawn, unless prepareWorld made them before (the opening screens show
    // neither, so the first frame comes sooner).
    bool init(GlFlavor flavor, std::string& error);
    // Makes one more piece of what the world needs (the textures, then each program), for frames
    // with time to spare, so a level's first frame has less to do. True once all is made.
    bool prepareWorld();
    // The world's programs are built for `tier` from now on; those already built are built again.
    void useTier(ShaderTier tier);
    ShaderTier tier() const { return tier_; }
    // Once prepareWorld is done: builds the next of the headlights' programs or, once they are
    // all built, draws the next of the world's programs in every state a level draws it in
    // (opaque and translucent, by day and under headlights, with the shadow pass, the sky and
    // particles) into a corner of the bound framebuffer, which it clears. A software GL builds
    // each program's code for each state and framebuffer format at its first draw; without this
    // a level's first frame would pay for all of them. True once all were drawn since the last
    // restartWarmUp (at once when the world's programs failed to build).
    bool warmUp();
    void restartWarmUp() { warmUpStep_ = 0; }
    static constexpr int kWarmUpPixels = 8;  // the corner's width and height
    // Why the world's programs did not build (then only the sky is drawn); empty when they did.
    const std::string& worldError() const { return worldError_; }
    // `pixels` is the size of the bound framebuffer; `seconds` drives water, glow and clouds;
    // `coveredByUi` are rects (NDC: min x, min y, max x,
    // max y) that opaque UI will paint over this frame: the world is not shaded under them.
    void render(const Scene& scene, glm::ivec2 pixels, float seconds, std::span<const Vec4> coveredByUi = {});
    // What an inset camera (Camera::insetInUiRect) sees, drawn into `area` of the bound framebuffer
    // (pixels: x and y of its bottom-left corner, width, height) over what is there: only the
    // depth is cleared and no sky is drawn.
    void renderInset(const Scene& scene, const Camera& camera, glm::ivec4 area, float seconds);
    // After a scene load: frees what the old scene's meshes held.
    void sceneChanged();
    const RenderStats& stats() const { return stats_; }
    static constexpr int kSurfaceKinds = kSurfaceKindCount;  // one lit program per kind of Surface
    const CameraView& lastView() const { return view_; }

private:
    struct DrawItem {
        const GpuMesh* gpu;
        const GpuMesh* shadowGpu;  // the level drawn into the shadow map
        std::uint32_t shadowRevision;  // of that level's mesh
        const Mesh* mesh;
        const Material* material;
        glm::mat4 model;
        Vec3 centre;
        float radius;
        float distance;
        float minY, maxY;
        bool castsShadow;
        bool moved;  // since the last frame
    };
    struct Lighting {
        Vec3 towardSun;
        Vec3 sunColor;
        Vec3 ambientSky;     // linear, from above
        Vec3 ambientGround;  // linear, from below
        Vec3 skyColor;       // linear: what shiny surfaces mirror
        Vec3 fogColor;
        float fogDensity;
        float wetness;
        float night;  // 0 by day to 1 at night: how much the headlights show
        int spots;  // headlights that shine: the first `spots` of the arrays; the rest are black
        std::array<Vec4, SpotLight::kMostSpotLights> spotPosition;   // world, 1 / range squared
        std::array<Vec4, SpotLight::kMostSpotLights> spotDirection;  // world, cosine of the cone's edge
        std::array<Vec3, SpotLight::kMostSpotLights> spotColor;      // faded by daylight
    };
    struct LitUniforms {
        GLint viewProjection, shadowMatrix, color, gloss, wetness, sunDirection, sunColor, ambientSky, ambientGround,
            skyColor,
            cameraPosition, time, heightRange, boundsMin, boundsMax, grass, rock, mud, shadowMap, shadows, fogColor,
            fogDensity, fogBase, spotPosition, spotDirection, spotColor, groundAlbedo, haze, baseColor;
    };

    // Looked up once: the sky is drawn every frame.
    struct SkyUniforms {
        GLint inverseViewProjection, cameraPosition, zenith, horizon, ground, sun, sunGlow, sunDirection, sunSize,
            cloudEdges, cloudColor, exposure, time, fogColor, fogAmount, clouds;
    };
    // One lit program per surface kind, each built with only its kind's shading.

    // What a batch sets, as last sent to one program: a value that is already there is not sent
    // again (the batches of one material differ only in their mesh). Unknown as NaN.
    struct BatchUniforms {
        Vec4 color{std::nanf("")};
        float gloss = std::nanf(""), wetness = std::nanf(""), haze = std::nanf("");
        Vec2 heightRange{std::nanf("")};
        Vec3 boundsMin{std::nanf("")}, boundsMax{std::nanf("")};
    };
    struct LitProgram {
        ShaderProgram program;
        LitUniforms uniforms{};
        BatchUniforms sent;
    };
    // Draw items alike in mesh and material, drawn as one instanced call.
    struct Batch {
        const DrawItem* first;
        std::uint32_t firstInstance;  // in instances_
        std::uint32_t instances;
    };

    enum class WorldPrograms { NotBuilt, Built, Failed };
    bool buildWorldPrograms();
    void makeTextures();
    bool buildLitPrograms();
    bool buildLitProgram(LitProgram& lit, int kind, bool headlights, std::string& error);
    void buildHeadlitProgramsInTurn(const Lighting& light);
    void buildNextHeadlitProgram();
    void collect(const Scene& scene);  // also finds the foot of the land, for the fog
    // The ground under a piece of it drawn this frame, to judge what its banks hide.
    void noteGround(const GameObject& piece);
    // Leaves out what the ground hides; a hidden shadow caster still casts.
    void leaveOutWhatTheGroundHides();
    Lighting lighting(const Scene& scene, const RenderSettings& settings) const;
    static Lighting skyLighting(const RenderSettings& settings);
    Lighting warmUpLighting(const RenderSettings& settings, bool headlights) const;
    static void darkenSpots(Lighting& light);  // the spots from light.spots on shine no light
    static void setSkyAmbient(const RenderSettings& settings, const engine::SkyLook& look, Lighting& light);
    void addHeadlights(const Scene& scene, Lighting& light) const;
    void lookUpSkyUniforms();
    void createSkyCells();
    void drawSky(const RenderSettings& settings, const Lighting& light, float seconds);
    void drawFrame(const Lighting& light, const RenderSettings& settings, glm::ivec2 pixels, float seconds,
                   std::span<const Vec4> coveredByUi, bool world);
    void drawOccluders(std::span<const Vec4> rects);
    // The shadow map, when the sun is bright enough for its shadows to show (not at night).
    void drawSunShadows(const Lighting& light);
    void drawShadowMap(const Lighting& light);
    void setFrameUniforms(const Lighting& light, float seconds);
    void setFrameUniforms(LitProgram& lit, const Lighting& light, float seconds);
    void drawCollected(const Lighting& light, float seconds, const RenderSettings* sky);
    void drawOpaque();
    void drawTranslucent();
    // The batches of `items` (each item alone unless `mergeAlike`) and their models, sent to GL.
    void gatherBatches(const std::vector<DrawItem>& items, bool mergeAlike);
    void drawBatch(const Batch& batch);
    void setBatchUniforms(LitProgram& lit, const DrawItem& item) const;
    void bindBaseColor(const Material& material);
    LitProgram& litFor(const Material& material);

    GlFlavor flavor_ = GlFlavor::Desktop33;
    ShaderTier tier_ = ShaderTier::PerPixel;
    ShaderProgram shadow_, sky_, occluder_;
    SkyUniforms skyUniforms_{};
    GLint occluderRect_ = -1;
    std::array<LitProgram, kSurfaceKinds> lit_;
    // The same with the headlights added, built one a frame from when they first shine (so night
    // does not stall a frame), and used from when all are built while they shine.
    std::array<LitProgram, kSurfaceKinds> headlit_;
    int headlitBuilt_ = 0;
    bool headlightsOn_ = false;
    bool sunShadows_ = true;  // this frame's shadow map is drawn: the sun is bright enough to cast shadows
    const LitProgram* litInUse_ = nullptr;  // the lit program last bound, so batches rebind only on a change
    GLuint instanceBuffer_ = 0;
    GLuint emptyVertexArray_ = 0;
    GLuint skyVertexArray_ = 0;
    GLuint skyCornerBuffer_ = 0;
    GLuint skyIndexBuffer_ = 0;
    SkyCells skyCells_;
    std::unique_ptr<GpuMeshCache> meshes_;
    ProceduralTextures textures_;
    GroundTextures ground_;
    ModelTextures modelTextures_;
    GLuint baseColorBound_ = 0;  // the model texture last bound, so batches rebind only on a change
    ShadowMap shadowMap_;
    ParticleRenderer particles_;
    CameraView view_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> translucent_;
    InstanceUpload instances_;
    std::vector<Batch> batches_;
    struct ShadowCaster {
        const GpuMesh* gpu;
        std::uint32_t revision;  // of its mesh: an edited mesh is drawn again
        glm::mat4 model;
        bool moved;
    };
    std::vector<ShadowCaster> shadowCasters_;  // the things that stand still first
    MovingObjects moving_;
    GroundOcclusion groundOcclusion_;
    LiveComponents<MeshRenderer> renderers_;
    mutable LiveComponents<Light> lights_;
    mutable LiveComponents<SpotLight> spotLights_;
    std::uint64_t staticsDrawn_ = 0;  // what the shadow map of the things that stand still holds
    void drawShadowCasters(std::span<const ShadowCaster> casters);
    std::uint64_t staticShadowKey() const;
    float fogBase_ = 0.0f;  // world height where the haze is densest: the lowest terrain in view
    float wetness_ = 0.0f;  // this frame's rain on the ground
    RenderStats stats_;
    WorldPrograms world_ = WorldPrograms::NotBuilt;
    std::string worldError_;
    bool ready_ = false;
    bool texturesMade_ = false;
    std::unique_ptr<WarmUpFixture> fixture_;  // made for the warm-up, kept for a later one
    int warmUpStep_ = 0;
    bool warmingUp_ = false;  // the frame drawn is the warm-up's: one particle stands in for the world's
};

}  // namespace engine::gl
