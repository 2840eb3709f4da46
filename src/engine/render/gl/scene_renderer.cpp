#include "engine/render/gl/scene_renderer.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/fingerprint.h"
#include "engine/render/screen_color.h"
#include "engine/render/sky_palette.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/render_settings.h"
#include "platform/scene.h"

namespace engine::gl {
namespace {

// Objects smaller on screen than this (radius over distance, about a pixel at 720p) are skipped.
constexpr float kSmallestVisibleAngle = 0.0015f;
// Fog this dense hides what lies further away.
constexpr float kFogHidden = 4.6f;  // -ln(0.01)
// A faint haze on fogless scenes, so distance reads.
constexpr float kHazeDensity = 0.0012f;
// Without terrain in view the haze is densest this far below the camera.
constexpr float kFogBaseBelowCamera = 10.0f;
// Headlights show fully while the sun's light (its brightest channel) is below the first figure
// and not at all above the second: by day the eye would not see them.
constexpr float kHeadlightsFull = 0.35f;
constexpr float kHeadlightsGone = 0.8f;
// Below this light (its brightest channel) the sun's shadows cannot show: at night the shadow
// pass is not drawn.
constexpr float kSunShadowsFrom = 0.02f;
// Casters larger than this (terrain, sky domes) do not draw into the shadow map.
constexpr float kLargestShadowCaster = 40.0f;
// The sky's ambient: how much of it is left at night (the eye adapting), how much of its hue it
// takes, and how much comes back up from the land.
constexpr float kNightAmbientExposure = 0.45f;
constexpr float kNightAmbient = 0.55f;
constexpr float kSkyHueShare = 0.5f;
constexpr float kGroundBounce = 0.6f;
// 0-3 the frame's textures, 4 the sky's clouds, 5 the ground's layers.
constexpr int kBaseColorUnit = 6;
const Vec3 kDefaultTowardSun = glm::normalize(Vec3(-0.45f, 0.8f, -0.4f));

bool isTranslucent(const Material& material) {
    return material.surface == Surface::Water || material.surface == Surface::Glow ||
           material.surface == Surface::Glass || material.color.a < 0.999f;
}

// How much of the fog's colour the sky takes at and below the horizon.
float skyFogAmount(const RenderSettings& settings) {
    return settings.fog ? std::min(settings.fogDensity * 40.0f, 0.9f) : 0.0f;
}

// The sky's colour well below the horizon, where it is the ground in the fog, as the sky's shader
// works it out; the frame is cleared to it, and the sky is not drawn where it is all there is.
Vec3 plainGroundColor(const RenderSettings& settings, const SkyLook& sky) {
    const Vec3 ground = glm::mix(sky.palette.ground, settings.fogColor, skyFogAmount(settings));
    return ground * sky.brightness;
}

SkyLook skyOf(const RenderSettings& settings) {
    return skyLook(settings.skybox, settings.exposure(), settings.skyMaterial.getFloat("_Overcast"));
}

// The simplest of the renderer's meshes meant for an object this small on screen (its radius over
// its distance); the full mesh when it is near.
const std::shared_ptr<const Mesh>& levelFor(const MeshRenderer& renderer, float screenSize) {
    const std::shared_ptr<const Mesh>* chosen = &renderer.mesh;
    for (const MeshLevel& level : renderer.lods)
        if (screenSize < level.belowScreenSize && level.mesh) chosen = &level.mesh;
    return *chosen;
}

// What an object of `radius` metres is to the shadow map, as a screen size: its levels are judged
// by the map's texels (an eighth of a metre) as the view's by its pixels.
float shadowScreenSize(float radius) {
    constexpr float kTexelsPerMetre = static_cast<float>(ShadowMap::kSize) / (2.0f * ShadowMap::kHalfExtent);
    return radius * kTexelsPerMetre / kViewPixelsPerRadian;
}

// Grounds within a factor of four of each other in size are one class: the course's pieces, the
// narrower ones at its edges among them, against the far land all round.
int sizeClass(float radius) {
    return static_cast<int>(std::floor(std::log2(std::max(std::abs(radius), 1.0f)) * 0.5f));
}

float maxScale(const glm::mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (!ready_) return;
    meshes_.reset();
    textures_.destroy();
    ground_.destroy();
    modelTextures_.destroy();
    shadowMap_.destroy();
    const GLuint buffers[] = {instanceBuffer_, skyCornerBuffer_, skyIndexBuffer_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {emptyVertexArray_, skyVertexArray_};
    glDeleteVertexArrays(2, arrays);
}

bool SceneRenderer::init(GlFlavor flavor, std::string& error) {
    flavor_ = flavor;
    if (!sky_.build(kSkyShader, flavor, error)) return false;
    lookUpSkyUniforms();
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &emptyVertexArray_);
    createSkyCells();
    meshes_ = std::make_unique<GpuMeshCache>(instanceBuffer_);
    shadowMap_.create();
    opaque_.reserve(1024);
    translucent_.reserve(256);
    instances_.reserve(1024);
    batches_.reserve(512);
    shadowCasters_.reserve(1024);
    moving_.reserve(4096);
    ready_ = true;
    return true;
}

void SceneRenderer::makeTextures() {
    if (texturesMade_) return;
    textures_.create();
    std::string groundProblems;
    ground_.create(groundProblems);
    modelTextures_.create();
    if (!groundProblems.empty()) std::fputs(groundProblems.c_str(), stderr);
    texturesMade_ = true;
}

bool SceneRenderer::prepareWorld() {
    if (!texturesMade_) {
        makeTextures();
        return false;
    }
    if (world_ == WorldPrograms::NotBuilt) {
        for (int kind = 0; kind < kSurfaceKinds; ++kind) {
            LitProgram& lit = lit_[static_cast<std::size_t>(kind)];
            if (lit.program.id()) continue;
            if (!buildLitProgram(lit, kind, false, worldError_)) world_ = WorldPrograms::Failed;
            return false;
        }
        buildWorldPrograms();
    }
    return true;
}

bool SceneRenderer::warmUp() {
    constexpr int kSteps = 2 * kSurfaceKinds;
    if (world_ != WorldPrograms::Built || warmUpStep_ >= kSteps) return true;
    if (headlitBuilt_ < kSurfaceKinds) {
        buildNextHeadlitProgram();
        return false;
    }
    if (!fixture_) {
        fixture_ = std::make_unique<WarmUpFixture>(WarmUpFixture::make());
        modelTextures_.addPlainPicture(fixture_->picture);
    }
    const auto kind = static_cast<std::size_t>(warmUpStep_ % kSurfaceKinds);
    const bool headlights = warmUpStep_ >= kSurfaceKinds;
    ++warmUpStep_;

    stats_ = RenderStats{};
    const RenderSettings settings;
    view_ = CameraView{};
    view_.fromScene = true;
    const Lighting light = warmUpLighting(settings, headlights);
    const GpuMesh* gpu = meshes_->get(fixture_->quad);
    if (!gpu) return warmUpStep_ >= kSteps;
    const Vec3 centre = view_.position + view_.forward() * 4.0f;
    auto item = [&](const Material& material) {
        return DrawItem{gpu,  gpu,  fixture_->quad->revision, fixture_->quad.get(), &material,
                        glm::translate(glm::mat4(1.0f), centre), centre, 1.0f, 4.0f, centre.y - 0.5f, centre.y + 0.5f,
                        true, true};
    };
    opaque_.clear();
    translucent_.clear();
    for (const Material* material : {&fixture_->opaque[kind], &fixture_->pictured[kind]})
        if (!isTranslucent(*material)) opaque_.push_back(item(*material));
    translucent_.push_back(item(fixture_->translucent[kind]));
    translucent_.push_back(item(fixture_->picturedTranslucent[kind]));
    // A corner of a few pixels is enough: the code is built at the draw, whatever it covers.
    const Vec4 coveredCorner{-1.0f, -1.0f, -0.5f, -0.5f};
    warmingUp_ = true;
    drawFrame(light, settings, glm::ivec2(kWarmUpPixels), 0.0f, std::span(&coveredCorner, 1), true);
    warmingUp_ = false;
    opaque_.clear();
    translucent_.clear();
    return warmUpStep_ >= kSteps;
}

bool SceneRenderer::buildWorldPrograms() {
    if (world_ != WorldPrograms::NotBuilt) return world_ == WorldPrograms::Built;
    if (!buildLitPrograms() || !shadow_.build(kShadowShader, flavor_, worldError_) ||
        !occluder_.build(kOccluderShader, flavor_, worldError_) ||
        !particles_.init(flavor_, worldError_)) {
        world_ = WorldPrograms::Failed;
        return false;
    }
    occluderRect_ = occluder_.uniform("uRect");
    world_ = WorldPrograms::Built;
    return true;
}

bool SceneRenderer::buildLitPrograms() {
    for (int kind = 0; kind < kSurfaceKinds; ++kind)
        if (!lit_[static_cast<std::size_t>(kind)].program.id() &&
            !buildLitProgram(lit_[static_cast<std::size_t>(kind)], kind, false, worldError_))
            return false;
    return true;
}

void SceneRenderer::useTier(ShaderTier tier) {
    if (tier == tier_) return;
    tier_ = tier;
    for (auto* programs : {&lit_, &headlit_})
        for (LitProgram& lit : *programs) lit.program.release();
    headlitBuilt_ = 0;
    headlightsOn_ = false;
    litInUse_ = nullptr;
    if (world_ == WorldPrograms::Built && !buildLitPrograms()) world_ = WorldPrograms::Failed;
}

bool SceneRenderer::buildLitProgram(LitProgram& lit, int kind, bool headlights, std::string& error) {
    char defines[96];
    std::snprintf(defines, sizeof defines, "#define SURFACE %d\n#define HEADLIGHTS %d\n#define VERTEX_LIGHT %d\n", kind,
                  headlights ? 1 : 0, tier_ == ShaderTier::VertexLight ? 1 : 0);
    if (!lit.program.build(kLitShader, flavor_, error, defines)) return false;
    const GLuint p = lit.program.id();
    auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
    lit.uniforms = {at("uViewProjection"), at("uShadowMatrix"),   at("uColor"),         at("uGloss"),
                    at("uWetness"),        at("uSunDirection"),   at("uSunColor"),      at("uAmbientSky"),     at("uAmbientGround"),
                    at("uSkyColor"),       at("uCameraPosition"), at("uTime"),          at("uHeightRange"),
                    at("uBoundsMin"),      at("uBoundsMax"),      at("uGrass"),         at("uRock"),
                    at("uMud"),            at("uShadowMap"),      at("uShadows"),       at("uFogColor"),
                    at("uFogDensity"),     at("uFogBase"),        at("uSpotPosition"),  at("uSpotDirection"),
                    at("uSpotColor"),      at("uGroundAlbedo"),   at("uHaze"),
                    at("uBaseColor")};
    return true;
}

void SceneRenderer::buildHeadlitProgramsInTurn(const Lighting& light) {
    if (light.spots > 0 && headlitBuilt_ < kSurfaceKinds) buildNextHeadlitProgram();
    headlightsOn_ = light.spots > 0 && headlitBuilt_ == kSurfaceKinds;
}

void SceneRenderer::buildNextHeadlitProgram() {
    std::string error;
    if (buildLitProgram(headlit_[static_cast<std::size_t>(headlitBuilt_)], headlitBuilt_, true, error)) {
        ++headlitBuilt_;
    } else {
        std::fprintf(stderr, "mudhaul: the headlights are off: %s\n", error.c_str());
        headlitBuilt_ = kSurfaceKinds + 1;
    }
}

SceneRenderer::LitProgram& SceneRenderer::litFor(const Material& material) {
    const auto kind = static_cast<std::size_t>(material.surface);
    assert(kind < lit_.size());
    return headlightsOn_ ? headlit_[kind] : lit_[kind];
}

void SceneRenderer::sceneChanged() {
    meshes_->releaseUnused();
}

void SceneRenderer::render(const Scene& scene, glm::ivec2 pixels, float seconds, std::span<const Vec4> coveredByUi) {
    stats_ = RenderStats{};
    const RenderSettings& settings = const_cast<Scene&>(scene).renderSettings();
    view_ = findCameraView(scene, static_cast<float>(pixels.x) / static_cast<float>(std::max(pixels.y, 1)));
    const Lighting light = lighting(scene, settings);

    makeTextures();
    const bool world = view_.fromScene && buildWorldPrograms();
    if (world) collect(scene);
    drawFrame(light, settings, pixels, seconds, coveredByUi, world);
}

// Into the bound framebuffer: the collected meshes when `world`, else the sky alone.
void SceneRenderer::drawFrame(const Lighting& light, const RenderSettings& settings, glm::ivec2 pixels, float seconds,
                              std::span<const Vec4> coveredByUi, bool world) {
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (world) drawSunShadows(light);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, pixels.x, pixels.y);
    glDepthMask(GL_TRUE);
    const Vec3 clear = glm::clamp(plainGroundColor(settings, skyOf(settings)), Vec3(0.0f), Vec3(1.0f));
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!world) {
        drawSky(settings, light, seconds);
        return;
    }

    drawOccluders(coveredByUi);
    drawCollected(light, seconds, &settings);
}

void SceneRenderer::renderInset(const Scene& scene, const Camera& camera, glm::ivec4 area, float seconds) {
    stats_ = RenderStats{};
    if (area.z <= 0 || area.w <= 0) return;
    makeTextures();
    if (!buildWorldPrograms()) return;
    const RenderSettings& settings = const_cast<Scene&>(scene).renderSettings();
    view_ = viewFrom(camera, static_cast<float>(area.z) / static_cast<float>(area.w));
    const Lighting light = lighting(scene, settings);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    collect(scene);
    drawSunShadows(light);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(area.x, area.y, area.z, area.w);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z, area.w);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCollected(light, seconds, nullptr);
    glDisable(GL_SCISSOR_TEST);
}

// The collected meshes, with the sky after the opaque ones when `sky` is given, then particles.
void SceneRenderer::drawCollected(const Lighting& light, float seconds, const RenderSettings* sky) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view mirrors z (left-handed world), so faces wound counter-clockwise from outside
    // appear clockwise on screen.
    glFrontFace(GL_CW);
    setFrameUniforms(light, seconds);
    drawOpaque();
    // The sky after the opaque world, at the far plane: the depth test leaves only the pixels
    // the world did not cover to its (costly) shader.
    if (sky) drawSky(*sky, light, seconds);
    litInUse_ = nullptr;
    drawTranslucent();
    const ParticleLighting particleLight{light.fogColor,  light.fogDensity,   light.night,   light.spots,
                                         light.spotPosition, light.spotDirection, light.spotColor};
    if (warmingUp_)
        particles_.drawOne(view_, particleLight);
    else
        particles_.draw(view_, particleLight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::collect(const Scene& scene) {
    opaque_.clear();
    translucent_.clear();
    const Frustum frustum(view_.viewProjection());
    const RenderSettings& settings = const_cast<Scene&>(scene).renderSettings();
    const float fogReach = settings.fog ? kFogHidden / std::max(settings.fogDensity, 1e-4f) : view_.farClip;
    const float reach = std::min(view_.farClip, fogReach);
    float lowestGround = view_.position.y - kFogBaseBelowCamera;
    moving_.beginFrame();
    groundOcclusion_.beginFrame();
    for (const MeshRenderer* renderer : renderers_.of(scene)) {
        if (!renderer->visible || !renderer->mesh || !renderer->material) continue;
        const GameObject& object = renderer->gameObject();
        const Mesh& mesh = *renderer->mesh;
        const glm::mat4 model = object.transform().localToWorld();
        const Vec3 localCentre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        const Vec3 centre = Vec3(model * Vec4(localCentre, 1.0f));
        const float radius = glm::length(mesh.boundsMax - localCentre) * maxScale(model);
        const float distance = glm::length(centre - view_.position);
        const bool inView = frustum.seesSphere(centre, radius) && distance - radius < reach &&
                            radius > distance * kSmallestVisibleAngle;
        const bool castsShadow = renderer->castShadows && radius < kLargestShadowCaster;
        if (!inView && !castsShadow) {
            ++stats_.culledObjects;
            continue;
        }
        const std::shared_ptr<const Mesh>& drawn = levelFor(*renderer, radius / std::max(distance, 1e-3f));
        const GpuMesh* gpu = meshes_->get(drawn);
        if (!gpu) continue;
        const std::shared_ptr<const Mesh>& shadowMesh = levelFor(*renderer, shadowScreenSize(radius));
        const GpuMesh* shadowGpu = castsShadow ? meshes_->get(shadowMesh) : nullptr;
        const float halfHeight = std::abs(model[1][1]) * (mesh.boundsMax.y - mesh.boundsMin.y) * 0.5f;
        DrawItem item{gpu,         shadowGpu, shadowMesh->revision, drawn.get(), renderer->material.get(),
                      model,       centre,    inView ? radius : -radius, distance, centre.y - halfHeight,
                      centre.y + halfHeight, castsShadow && shadowGpu,
                      moving_.moved(&object, object.transform().changeCount())};
        if (inView) ++stats_.visibleObjects;
        else ++stats_.culledObjects;
        if (inView && renderer->material->surface == Surface::Terrain) {
            lowestGround = std::min(lowestGround, item.minY);
            noteGround(object);
        }
        (isTranslucent(*renderer->material) ? translucent_ : opaque_).push_back(item);
    }
    fogBase_ = lowestGround;
    leaveOutWhatTheGroundHides();
    // Batches of one mesh and material draw as one instanced call. The terrain goes last, so the
    // depth test spares its costly shading wherever the truck and the course stand on it; of the
    // grounds the smaller (the course's own, near) before the larger (the far land round it), and
    // the course's pieces near to far, so the hills in front hide those behind them.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool aGround = a.material->surface == Surface::Terrain;
        const bool bGround = b.material->surface == Surface::Terrain;
        if (aGround != bGround) return bGround;
        if (aGround && sizeClass(a.radius) != sizeClass(b.radius)) return sizeClass(a.radius) < sizeClass(b.radius);
        if (aGround && a.distance != b.distance) return a.distance < b.distance;
        // Then by program and picture, so that fewer draws change either.
        if (a.material->surface != b.material->surface) return a.material->surface < b.material->surface;
        if (a.material->baseColorTexture != b.material->baseColorTexture)
            return std::less<>()(a.material->baseColorTexture.get(), b.material->baseColorTexture.get());
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    std::sort(translucent_.begin(), translucent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// A course's ground is drawn in pieces, children of the object that holds its heightfield.
void SceneRenderer::noteGround(const GameObject& piece) {
    for (const GameObject* holder : {&piece, static_cast<const GameObject*>(piece.parent())}) {
        const Collider* collider = holder ? holder->getComponent<Collider>() : nullptr;
        if (collider && collider->shape == ColliderShape::Heightfield && collider->geometry) {
            groundOcclusion_.addGround(*collider->geometry, holder->transform().localToWorld());
            return;
        }
    }
}

void SceneRenderer::leaveOutWhatTheGroundHides() {
    std::size_t kept = 0;
    for (DrawItem& item : opaque_) {
        const bool hidden = item.radius > 0.0f && item.material->surface != Surface::Terrain &&
                            groundOcclusion_.hides(view_.position, item.centre, item.radius);
        if (hidden) {
            --stats_.visibleObjects;
            ++stats_.culledObjects;
            if (!item.castsShadow) continue;
            item.radius = -item.radius;  // a shadow caster only
        }
        opaque_[kept++] = item;
    }
    opaque_.erase(opaque_.begin() + static_cast<std::ptrdiff_t>(kept), opaque_.end());
}

SceneRenderer::Lighting SceneRenderer::lighting(const Scene& scene, const RenderSettings& settings) const {
    Lighting light = skyLighting(settings);
    const Light defaults;
    for (const Light* found : lights_.of(scene)) {
        const Vec3 forward = found->transform().forward();
        if (forward.y < -0.05f) light.towardSun = -glm::normalize(forward);
        if (found->color != defaults.color || found->intensity != defaults.intensity)
            light.sunColor = found->color * found->intensity;
    }
    // A dusk can take the sun's colour below black; a light never takes light away.
    light.sunColor = glm::max(light.sunColor, Vec3(0.0f));
    addHeadlights(scene, light);
    return light;
}

// The light of the settings' sun and sky, with no headlights.
SceneRenderer::Lighting SceneRenderer::skyLighting(const RenderSettings& settings) {
    Lighting light{};
    light.towardSun = kDefaultTowardSun;
    light.sunColor = settings.lightColor * settings.lightIntensity;
    const SkyLook look = skyOf(settings);
    const SkyPalette& sky = look.palette;
    light.skyColor = linearFromScreen(glm::mix(sky.horizon, sky.zenith, 0.5f) * look.brightness);
    setSkyAmbient(settings, look, light);
    light.fogColor = settings.fog ? settings.fogColor : sky.horizon * look.brightness;
    light.fogDensity = settings.fog ? settings.fogDensity : kHazeDensity;
    light.wetness = std::clamp(settings.wetness, 0.0f, 1.0f);
    darkenSpots(light);
    return light;
}

// The settings' light, with one headlight ahead of the camera when `headlights`.
SceneRenderer::Lighting SceneRenderer::warmUpLighting(const RenderSettings& settings, bool headlights) const {
    Lighting light = skyLighting(settings);
    if (!headlights) return light;
    light.spots = 1;
    light.spotPosition[0] = Vec4(view_.position, 1.0f / 400.0f);
    light.spotDirection[0] = Vec4(view_.forward(), 0.9f);
    light.spotColor[0] = Vec3(1.0f);
    return light;
}

void SceneRenderer::darkenSpots(Lighting& light) {
    for (auto i = static_cast<std::size_t>(light.spots); i < light.spotColor.size(); ++i) {
        light.spotPosition[i] = Vec4(0.0f);
        light.spotDirection[i] = Vec4(0.0f, 0.0f, 1.0f, 1.0f);
        light.spotColor[i] = Vec3(0.0f);
    }
}

void SceneRenderer::setSkyAmbient(const RenderSettings& settings, const SkyLook& look, Lighting& light) {
    const SkyPalette& sky = look.palette;
    const float exposure = std::max(settings.exposure(), 0.0f);
    // The eye adapts: the night's light is a tenth of the day's, its ambient about half.
    const float day = glm::smoothstep(kNightAmbientExposure, 1.0f, exposure);
    const float noon = std::clamp((exposure - 1.0f) / 0.74f, 0.0f, 1.0f);
    const Vec3 strength = linearFromScreen(settings.ambientColor) * (glm::mix(kNightAmbient, 1.0f, day) + 0.2f * noon);
    // The hemisphere's two colours take the sky's hue, not its brightness: above, the zenith
    // and the horizon; below, the land and the haze.
    const auto hue = [](Vec3 screen) {
        const Vec3 linear = linearFromScreen(screen);
        const float luminance = glm::dot(linear, Vec3(0.2126f, 0.7152f, 0.0722f));
        return glm::mix(Vec3(1.0f), linear / std::max(luminance, 1e-5f), kSkyHueShare);
    };
    light.ambientSky = strength * hue(glm::mix(sky.horizon, sky.zenith, 0.5f));
    light.ambientGround = strength * hue(glm::mix(sky.ground, sky.horizon, 0.5f)) * kGroundBounce;
}

void SceneRenderer::addHeadlights(const Scene& scene, Lighting& light) const {
    const float daylight = std::max({light.sunColor.r, light.sunColor.g, light.sunColor.b});
    const float dark = 1.0f - glm::smoothstep(kHeadlightsFull, kHeadlightsGone, daylight);
    light.night = dark;
    light.spots = 0;
    if (dark <= 0.0f) return;
    for (const SpotLight* spot : spotLights_.of(scene)) {
        if (light.spots == SpotLight::kMostSpotLights) break;
        if (spot->intensity <= 0.0f || spot->range <= 0.0f) continue;
        const auto i = static_cast<std::size_t>(light.spots++);
        const Transform& at = spot->transform();
        light.spotPosition[i] = Vec4(at.position(), 1.0f / (spot->range * spot->range));
        const float edge = std::cos(glm::radians(std::clamp(spot->coneAngle, 1.0f, 170.0f) * 0.5f));
        light.spotDirection[i] = Vec4(glm::normalize(at.forward()), edge);
        light.spotColor[i] = spot->color * (spot->intensity * dark);
    }
    darkenSpots(light);
}

void SceneRenderer::drawSky(const RenderSettings& settings, const Lighting& light, float seconds) {
    const SkyLook look = skyOf(settings);
    const SkyPalette& palette = look.palette;
    sky_.use();
    const glm::mat4 inverseViewProjection = glm::inverse(view_.viewProjection());
    setUniform(skyUniforms_.inverseViewProjection, inverseViewProjection);
    setUniform(skyUniforms_.cameraPosition, view_.position);
    setUniform(skyUniforms_.zenith, palette.zenith);
    setUniform(skyUniforms_.horizon, palette.horizon);
    setUniform(skyUniforms_.ground, palette.ground);
    const Vec3 sun = palette.sun * glm::min(light.sunColor + Vec3(0.3f), Vec3(1.2f));
    setUniform(skyUniforms_.sun, sun);
    setUniform(skyUniforms_.sunGlow, sun * 0.35f * (0.3f + palette.sunSize));
    setUniform(skyUniforms_.sunDirection, light.towardSun);
    setUniform(skyUniforms_.sunSize, palette.sunSize);
    const float cover = palette.cloudCover;
    setUniform(skyUniforms_.cloudEdges, Vec2(1.0f - cover * 0.85f - 0.1f, 1.05f - cover * 0.6f));
    const Vec3 cloudColor = glm::mix(Vec3(1.0f), palette.horizon, 0.35f);
    setUniform(skyUniforms_.cloudColor, glm::mix(cloudColor, cloudColor * 0.55f, cover * cover));
    setUniform(skyUniforms_.exposure, look.brightness);
    setUniform(skyUniforms_.time, seconds);
    setUniform(skyUniforms_.fogColor, settings.fogColor);
    setUniform(skyUniforms_.fogAmount, skyFogAmount(settings));
    // A unit of its own: the lit program's textures stay bound for the translucent draws.
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, textures_.clouds);
    setUniform(skyUniforms_.clouds, 4);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyCells_.choose(inverseViewProjection, view_.position, light.towardSun);
    const std::span<const std::uint16_t> indices = skyCells_.indices();
    if (!indices.empty()) {
        glBindVertexArray(skyVertexArray_);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::lookUpSkyUniforms() {
    auto at = [this](const char* name) { return sky_.uniform(name); };
    skyUniforms_ = {at("uInverseViewProjection"), at("uCameraPosition"), at("uZenith"),    at("uHorizon"),
                    at("uGround"),                at("uSun"),            at("uSunGlow"),   at("uSunDirection"),
                    at("uSunSize"),               at("uCloudEdges"),     at("uCloudColor"), at("uExposure"),
                    at("uTime"),                  at("uFogColor"),       at("uFogAmount"), at("uClouds")};
}

void SceneRenderer::createSkyCells() {
    const std::array<Vec2, SkyCells::kCorners> corners = SkyCells::corners();
    glGenVertexArrays(1, &skyVertexArray_);
    glBindVertexArray(skyVertexArray_);
    glGenBuffers(1, &skyCornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, skyCornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glGenBuffers(1, &skyIndexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, SkyCells::kMostIndices * sizeof(std::uint16_t), nullptr, GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void SceneRenderer::drawOccluders(std::span<const Vec4> rects) {
    if (rects.empty()) return;
    occluder_.use();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVertexArray_);
    for (const Vec4& r : rects) {
        setUniform(occluderRect_, r);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ++stats_.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void SceneRenderer::drawSunShadows(const Lighting& light) {
    sunShadows_ = std::max({light.sunColor.r, light.sunColor.g, light.sunColor.b}) >= kSunShadowsFrom;
    if (sunShadows_) drawShadowMap(light);
}

void SceneRenderer::drawShadowMap(const Lighting& light) {
    shadowMap_.aim(view_.position + view_.forward() * (ShadowMap::kHalfExtent * 0.6f), light.towardSun);
    shadowCasters_.clear();
    for (const auto* list : {&opaque_, &translucent_})
        for (const DrawItem& item : *list)
            if (item.castsShadow && item.material->surface != Surface::Glow && item.material->surface != Surface::Water &&
                shadowMap_.covers(item.centre, std::abs(item.radius)))
                shadowCasters_.push_back({item.shadowGpu, item.shadowRevision, item.model, item.moved});
    // Copies of one mesh (a forest of one tree model) draw into the map as one instanced call.
    std::sort(shadowCasters_.begin(), shadowCasters_.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
        return a.moved != b.moved ? b.moved : a.gpu < b.gpu;
    });
    const auto firstMoved = std::find_if(shadowCasters_.begin(), shadowCasters_.end(),
                                         [](const ShadowCaster& caster) { return caster.moved; });
    const auto standing = static_cast<std::size_t>(firstMoved - shadowCasters_.begin());

    shadow_.use();
    setUniform(shadow_.uniform("uViewProjection"), shadowMap_.viewProjection());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    const std::uint64_t statics = staticShadowKey();
    if (statics != staticsDrawn_) {
        shadowMap_.beginDrawingStatics();
        drawShadowCasters(std::span(shadowCasters_).first(standing));
        staticsDrawn_ = statics;
    }
    shadowMap_.beginDrawingOverStatics();
    drawShadowCasters(std::span(shadowCasters_).subspan(standing));
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// What the map of the things that stand still shows: where the map lies, and each of them (in
// any order) as the mesh drawn where it stands.
std::uint64_t SceneRenderer::staticShadowKey() const {
    std::uint64_t casters = 0;  // a sum, so the order they are met in does not count
    for (const ShadowCaster& caster : shadowCasters_) {
        if (caster.moved) break;
        Fingerprint one;
        one.add(caster.gpu);
        one.add(caster.revision);
        one.add(caster.model);
        casters += one.value();
    }
    Fingerprint key;
    key.add(shadowMap_.viewProjection());
    key.add(casters);
    return key.value();  // never 0: nothing drawn yet
}

void SceneRenderer::drawShadowCasters(std::span<const ShadowCaster> casters) {
    if (casters.empty()) return;
    instances_.clear();
    for (const ShadowCaster& caster : casters) instances_.add(caster.model);
    instances_.send(instanceBuffer_);
    for (std::size_t start = 0; start < casters.size();) {
        const GpuMesh* gpu = casters[start].gpu;
        std::size_t end = start;
        while (end < casters.size() && casters[end].gpu == gpu) ++end;
        const auto count = static_cast<GLsizei>(end - start);
        glBindVertexArray(gpu->vertexArray);
        InstanceUpload::pointAt(static_cast<std::uint32_t>(start));
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.shadowTriangles += static_cast<std::int64_t>(gpu->indexCount / 3) * count;
        start = end;
    }
}

void SceneRenderer::setFrameUniforms(const Lighting& light, float seconds) {
    const GLuint textures[] = {textures_.grass, textures_.rock, textures_.mud, shadowMap_.texture()};
    for (GLenum unit = 0; unit < 4; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, textures[unit]);
    }
    // Unit 5 (4 is the sky's clouds).
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D_ARRAY, ground_.albedo);
    baseColorBound_ = 0;
    wetness_ = light.wetness;
    buildHeadlitProgramsInTurn(light);
    for (LitProgram& lit : headlightsOn_ ? headlit_ : lit_) setFrameUniforms(lit, light, seconds);
    litInUse_ = nullptr;
}

void SceneRenderer::setFrameUniforms(LitProgram& lit, const Lighting& light, float seconds) {
    const LitUniforms& u = lit.uniforms;
    lit.program.use();
    setUniform(u.viewProjection, view_.viewProjection());
    setUniform(u.shadowMatrix, shadowMap_.lookupMatrix());
    setUniform(u.sunDirection, light.towardSun);
    setUniform(u.sunColor, light.sunColor);
    setUniform(u.ambientSky, light.ambientSky);
    setUniform(u.ambientGround, light.ambientGround);
    setUniform(u.skyColor, light.skyColor);
    setUniform(u.cameraPosition, view_.position);
    setUniform(u.time, seconds);
    setUniform(u.fogColor, light.fogColor);
    setUniform(u.fogDensity, light.fogDensity);
    setUniform(u.fogBase, fogBase_);
    glUniform4fv(u.spotPosition, SpotLight::kMostSpotLights, glm::value_ptr(light.spotPosition[0]));
    glUniform4fv(u.spotDirection, SpotLight::kMostSpotLights, glm::value_ptr(light.spotDirection[0]));
    glUniform3fv(u.spotColor, SpotLight::kMostSpotLights, glm::value_ptr(light.spotColor[0]));
    setUniform(u.shadows, sunShadows_ ? 1 : 0);
    setUniform(u.grass, 0);
    setUniform(u.rock, 1);
    setUniform(u.mud, 2);
    setUniform(u.shadowMap, 3);
    setUniform(u.groundAlbedo, 5);
    setUniform(u.baseColor, kBaseColorUnit);
    lit.sent = BatchUniforms{};
}

void SceneRenderer::drawOpaque() {
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    gatherBatches(opaque_, true);
    for (const Batch& batch : batches_) drawBatch(batch);
}

void SceneRenderer::gatherBatches(const std::vector<DrawItem>& items, bool mergeAlike) {
    instances_.clear();
    batches_.clear();
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        while (mergeAlike && end < items.size() && items[end].material == items[start].material &&
               items[end].mesh == items[start].mesh)
            ++end;
        const std::uint32_t firstInstance = instances_.next();
        for (std::size_t i = start; i < end; ++i)
            if (items[i].radius > 0.0f) instances_.add(items[i].model);  // negative: a shadow caster only
        if (instances_.next() > firstInstance)
            batches_.push_back({&items[start], firstInstance, instances_.next() - firstInstance});
        start = end;
    }
    if (!batches_.empty()) instances_.send(instanceBuffer_);
}

void SceneRenderer::drawTranslucent() {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Glow blends like the rest: added light would wash a bay over bright grass out to white.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    bool culling = false;
    gatherBatches(translucent_, false);
    for (const Batch& batch : batches_) {
        // Water is a sheet seen from above: its underside would be shaded and blended again
        // under every pixel of it (its shader makes the one face as opaque as the two were).
        const bool water = batch.first->material->surface == Surface::Water;
        if (water != culling) {
            if (water) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling = water;
        }
        drawBatch(batch);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::bindBaseColor(const Material& material) {
    const GLuint texture = modelTextures_.baseColorOf(material);
    if (texture == baseColorBound_) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kBaseColorUnit));
    glBindTexture(GL_TEXTURE_2D, texture);
    baseColorBound_ = texture;
}

void SceneRenderer::drawBatch(const Batch& batch) {
    const DrawItem& first = *batch.first;
    const Material& material = *first.material;
    LitProgram& lit = litFor(material);
    if (&lit != litInUse_) {
        lit.program.use();
        litInUse_ = &lit;
    }
    setBatchUniforms(lit, first);
    bindBaseColor(material);
    glBindVertexArray(first.gpu->vertexArray);
    InstanceUpload::pointAt(batch.firstInstance);
    const auto instanceCount = static_cast<GLsizei>(batch.instances);
    glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<std::int64_t>(first.gpu->indexCount / 3) * instanceCount;
}

namespace {
template <class Value>
void sendIfChanged(GLint location, Value& sent, const Value& value) {
    if (value == sent) return;
    sent = value;
    setUniform(location, value);
}
}  // namespace

void SceneRenderer::setBatchUniforms(LitProgram& lit, const DrawItem& item) const {
    static const std::string kWetness = "_Wetness";
    static const std::string kHaze = "_Haze";
    const Material& material = *item.material;
    const LitUniforms& u = lit.uniforms;
    BatchUniforms& sent = lit.sent;
    // Glow is unlit: its colour goes to the screen as it is; the rest is light on a surface.
    sendIfChanged(u.color, sent.color, material.surface == Surface::Glow ? material.color : linearFromScreen(material.color));
    sendIfChanged(u.gloss, sent.gloss, material.glossiness);
    sendIfChanged(u.wetness, sent.wetness, std::max(material.getFloat(kWetness), wetness_));
    sendIfChanged(u.haze, sent.haze, material.getFloat(kHaze));
    sendIfChanged(u.heightRange, sent.heightRange, Vec2(item.minY, item.maxY));
    sendIfChanged(u.boundsMin, sent.boundsMin, item.mesh->boundsMin);
    sendIfChanged(u.boundsMax, sent.boundsMax, item.mesh->boundsMax);
}

}  // namespace engine::gl
