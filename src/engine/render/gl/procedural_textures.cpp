/*
 * Computes four square RGBA images from layered Perlin noise on the CPU, then turns them into
 * mipmapped GL textures. The texel functions and makePixels() touch no GL, so prepare() can start
 * them through the shared `prepared` object before there is a context. create() then takes the
 * pixels and uploads them, which, like destroy(), needs the context current.
 */
#include "engine/render/gl/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <stb/stb_perlin.h>

#include "engine/render/gl/made_in_background.h"
#include "platform/math.h"

namespace engine::gl {
namespace {

constexpr int kSize = 256;
constexpr int kCloudSize = 256;

// Tiling fractal noise in about -1 to 1 at texel (x, y) of a size-wide texture.
float tiledNoise(int x, int y, int size, float frequency, int octaves) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float f = frequency;
    for (int octave = 0; octave < octaves; ++octave) {
        const auto wrap = static_cast<int>(f);
        sum += amplitude * stb_perlin_noise3(static_cast<float>(x) * f / static_cast<float>(size),
                                             static_cast<float>(y) * f / static_cast<float>(size),
                                             0.37f * static_cast<float>(octave), wrap, wrap, 0);
        // Each octave doubles the frequency and halves the weight: three octaves from 4 give 4, 8
        // and 16, weighted 0.5, 0.25 and 0.125.
        f *= 2.0f;
        amplitude *= 0.5f;
    }
    // The weights total less than 1 (0.875 for three octaves) and the noise seldom nears its
    // limits, so the sum is stretched. Nothing here holds it within 1.
    return sum * 1.6f;
}

// Clamps first, since converting a float outside the byte's range is undefined; the half then
// rounds to nearest, so 0.5 becomes 128.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

using Pixels = std::vector<std::uint8_t>;  // RGBA rows

template <class Texel>
Pixels makePixels(int size, Texel&& texel) {
    Pixels pixels(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Vec4 c = texel(x, y);
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = toByte(c.r);
            p[1] = toByte(c.g);
            p[2] = toByte(c.b);
            p[3] = toByte(c.a);
        }
    return pixels;
}

GLuint upload(int size, const Pixels& pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Level 0 has to be filled before makeTiling(), which derives the smaller levels from it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    makeTiling(GL_TEXTURE_2D);
    return texture;
}

Vec4 grassTexel(int x, int y) {
    const float patches = tiledNoise(x, y, kSize, 4.0f, 3);
    const float blades = tiledNoise(x, y, kSize, 32.0f, 2);
    const Vec3 lush{0.30f, 0.46f, 0.16f};
    const Vec3 dry{0.52f, 0.50f, 0.26f};
    Vec3 c = glm::mix(lush, dry, std::clamp(patches * 0.7f + 0.35f, 0.0f, 1.0f));
    c *= 0.85f + 0.3f * blades;
    return {c, 1.0f};
}

Vec4 rockTexel(int x, int y) {
    const float big = tiledNoise(x, y, kSize, 3.0f, 4);
    // The absolute value turns the noise's zero crossings into thin creases: within 0.25 of zero
    // the rock darkens, down to 0.7 of its colour on the crossing itself.
    const float cracks = std::abs(tiledNoise(x, y, kSize, 12.0f, 2));
    Vec3 c = glm::mix(Vec3(0.36f, 0.34f, 0.31f), Vec3(0.56f, 0.53f, 0.48f), std::clamp(big * 0.8f + 0.5f, 0.0f, 1.0f));
    c *= 0.7f + 0.3f * std::min(cracks * 4.0f, 1.0f);
    return {c, 1.0f};
}

Vec4 mudTexel(int x, int y) {
    const float lumps = tiledNoise(x, y, kSize, 6.0f, 4);
    const float ruts = tiledNoise(x, y, kSize, 2.0f, 2);
    Vec3 c = glm::mix(Vec3(0.20f, 0.13f, 0.07f), Vec3(0.38f, 0.27f, 0.16f), std::clamp(lumps * 0.9f + 0.5f, 0.0f, 1.0f));
    c *= 0.85f + 0.15f * ruts;
    // The alpha comes from the same noise as the shading, so darker ruts also have lower alpha:
    // -0.5 gives a factor of 0.775 and an alpha of 0.1.
    return {c, std::clamp(ruts * 0.8f + 0.5f, 0.0f, 1.0f)};
}

// Cloud density: the noise with itself at twice the frequency laid over it (the texture tiles, so
// the finer copy is the same texels read at twice the step), for the sky to read in one lookup.
Pixels makeCloudPixels() {
    // The noise is stored whole before any blending, because a texel also reads the one at twice
    // its coordinates: (200, 10) reads (400, 20), which wraps to (144, 20).
    std::vector<float> noise(static_cast<std::size_t>(kCloudSize * kCloudSize));
    for (int y = 0; y < kCloudSize; ++y)
        for (int x = 0; x < kCloudSize; ++x)
            noise[static_cast<std::size_t>(y * kCloudSize + x)] = tiledNoise(x, y, kCloudSize, 4.0f, 5) * 0.7f + 0.5f;
    auto at = [&](int x, int y) { return noise[static_cast<std::size_t>((y % kCloudSize) * kCloudSize + x % kCloudSize)]; };
    return makePixels(kCloudSize, [&](int x, int y) {
        const float density = at(x, y) * 0.65f + at(2 * x, 2 * y) * 0.35f;
        return Vec4(Vec3(std::clamp(density, 0.0f, 1.0f)), 1.0f);
    });
}

struct TexturePixels {
    Pixels grass, rock, mud, clouds;
};

TexturePixels makeAllPixels() {
    return {makePixels(kSize, grassTexel), makePixels(kSize, rockTexel), makePixels(kSize, mudTexel),
            makeCloudPixels()};
}

MadeInBackground<TexturePixels> prepared(makeAllPixels);

}  // namespace

void makeTiling(GLenum target) {
    glGenerateMipmap(target);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void ProceduralTextures::prepare() { prepared.start(); }

void ProceduralTextures::create() {
    const TexturePixels pixels = prepared.take();
    grass = upload(kSize, pixels.grass);
    rock = upload(kSize, pixels.rock);
    mud = upload(kSize, pixels.mud);
    clouds = upload(kCloudSize, pixels.clouds);
}

void ProceduralTextures::destroy() {
    const GLuint textures[] = {grass, rock, mud, clouds};
    // GL ignores the name 0, and the fields go back to 0 below, so destroying twice or before
    // create() does no harm.
    glDeleteTextures(4, textures);
    *this = ProceduralTextures{};
}

}  // namespace engine::gl
