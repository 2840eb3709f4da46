#include "engine/render/gl/ground_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/render/gl/made_in_background.h"
#include "engine/render/gl/procedural_textures.h"
#include "engine/render/gl/square_root_colour.h"
#include "platform/assets.h"

namespace engine::gl {
namespace {

constexpr int kSize = 256;
constexpr std::size_t kLayerBytes = static_cast<std::size_t>(kSize) * kSize * 4;

struct LayerLook {
    const char* name;
    std::array<std::uint8_t, 4> plain;  // the stand-in's colour and relief
};

constexpr std::array<LayerLook, kGroundLayers> kLayers{{
    {"grass", {78, 110, 45, 128}},
    {"firm_dirt", {125, 98, 68, 128}},
    {"wet_mud", {62, 44, 27, 128}},
    {"gravel", {140, 132, 118, 128}},
    {"rock", {112, 108, 100, 128}},
}};
constexpr std::array<std::uint8_t, 4> kFlatNormal{128, 128, 255, 255};

// Where the levels' sun stands, seen from the ground, along the ground (x, z), and how much of a
// texel's light comes from it on flat ground in daylight.
constexpr float kSunAlongX = -0.32f, kSunAlongZ = -0.56f;
constexpr float kSunShare = 0.75f;

struct LayerPixels {
    std::vector<std::uint8_t> albedo, normals;  // kGroundLayers layers of RGBA rows, one after another
    std::string problems;
};

// The relief's light baked into the albedo: each texel brightened or darkened by its normal's
// lean towards the sun, to first order. The ground's pixels then make one texture lookup a layer
// instead of two (a software rasteriser spends most of a frame on them); the price is a relief
// lit from the levels' usual sun, whatever the light of the level.
void bakeRelief(std::vector<std::uint8_t>& albedo, const std::vector<std::uint8_t>& normals) {
    for (std::size_t i = 0; i + 3 < albedo.size(); i += 4) {
        const float leanX = static_cast<float>(normals[i]) / 127.5f - 1.0f;
        const float leanZ = static_cast<float>(normals[i + 1]) / 127.5f - 1.0f;
        const float light = std::clamp(1.0f + kSunShare * (leanX * kSunAlongX + leanZ * kSunAlongZ), 0.4f, 1.6f);
        const float encoded = std::pow(light, 1.0f / 2.2f);  // the albedo is sRGB: the light scales it in linear terms
        for (std::size_t c = 0; c < 3; ++c)
            albedo[i + c] = static_cast<std::uint8_t>(std::min(255.0f, static_cast<float>(albedo[i + c]) * encoded + 0.5f));
    }
}

// Reads one file into `layer` of `out`, or fills the layer with `plain` and says why.
void readLayer(const std::string& relative, int layer, std::array<std::uint8_t, 4> plain, std::vector<std::uint8_t>& out,
               std::string& problems) {
    std::uint8_t* target = out.data() + static_cast<std::size_t>(layer) * kLayerBytes;
    std::string why;
    if (const auto bytes = Assets::read(relative, &why)) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
        if (!pixels) why = stbi_failure_reason();
        else if (width != kSize || height != kSize) why = "it is not " + std::to_string(kSize) + "x" + std::to_string(kSize);
        else std::memcpy(target, pixels, kLayerBytes);
        stbi_image_free(pixels);
    }
    if (why.empty()) return;
    problems += "mudhaul: the ground texture " + relative + " cannot be used: " + why + "; that ground is drawn plain\n";
    for (std::size_t i = 0; i < kLayerBytes; i += 4) std::memcpy(target + i, plain.data(), 4);
}

LayerPixels readAll() {
    LayerPixels pixels;
    pixels.albedo.resize(kLayerBytes * kGroundLayers);
    pixels.normals.resize(kLayerBytes * kGroundLayers);
    for (int layer = 0; layer < kGroundLayers; ++layer) {
        const std::string name = std::string("textures/ground_") + kLayers[static_cast<std::size_t>(layer)].name;
        readLayer(name + ".png", layer, kLayers[static_cast<std::size_t>(layer)].plain, pixels.albedo, pixels.problems);
        readLayer(name + "_normal.png", layer, kFlatNormal, pixels.normals, pixels.problems);
    }
    bakeRelief(pixels.albedo, pixels.normals);
    squareRootFromSrgb(pixels.albedo);
    pixels.normals = {};
    return pixels;
}

// The colour layers hold the square root of their linear light (see square_root_colour.h).
GLuint uploadArray(const std::vector<std::uint8_t>& pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, kGroundLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    makeTiling(GL_TEXTURE_2D_ARRAY);
    return texture;
}

MadeInBackground<LayerPixels> prepared(readAll);

}  // namespace

void GroundTextures::prepare() { prepared.start(); }

void GroundTextures::create(std::string& problems) {
    const LayerPixels pixels = prepared.take();
    albedo = uploadArray(pixels.albedo);
    problems += pixels.problems;
}

void GroundTextures::destroy() {
    glDeleteTextures(1, &albedo);
    *this = GroundTextures{};
}

}  // namespace engine::gl
