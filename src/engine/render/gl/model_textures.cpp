/*
 * Turns a material's texture into a GL name, through a map filled on first lookup. create has to
 * run before any lookup, because the white texel and the check are handed out as they are. Several
 * textures whose files failed share the check's one name, so the map does not own every name it
 * holds. Uploads made during drawing put the previous 2D texture binding back.
 */
#include "engine/render/gl/model_textures.h"

#include <array>
#include <cstdint>

#include "engine/render/gl/procedural_textures.h"
#include "engine/render/gl/square_root_colour.h"
#include "engine/render/gl/texture_image.h"
#include "platform/log.h"
#include "platform/render.h"

namespace engine::gl {
namespace {

// Pictures hold the square root of their linear light (see square_root_colour.h); white and black
// are the same either way.
GLuint uploadTiling(int width, int height, const std::uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    makeTiling(GL_TEXTURE_2D);
    return texture;
}

// Eight texels a side in a check of magenta and black, drawn without smoothing so it stays sharp.
GLuint uploadStandIn() {
    constexpr int kSide = 8;
    std::array<std::uint8_t, kSide * kSide * 4> pixels{};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Squares are two texels wide: (0,0) is magenta, (2,0) gives 1 + 0, odd, so black, and
            // (2,2) gives 1 + 1, magenta again.
            const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            std::uint8_t* texel = &pixels[static_cast<std::size_t>((y * kSide + x) * 4)];
            texel[0] = magenta ? 255 : 0;
            texel[1] = 0;
            texel[2] = magenta ? 255 : 0;
            texel[3] = 255;
        }
    const GLuint texture = uploadTiling(kSide, kSide, pixels.data());
    // Acts on the texture uploadTiling left bound, and comes after it so that makeTiling cannot
    // override the filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture;
}

}  // namespace

void ModelTextures::create() {
    // A second call keeps the existing textures; after destroy the zeroed names let it make them
    // anew.
    if (white_) return;
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    white_ = uploadTiling(1, 1, white.data());
    standIn_ = uploadStandIn();
}

void ModelTextures::destroy() {
    for (const auto& [texture, kept] : uploaded_)
        if (kept.second != standIn_) glDeleteTextures(1, &kept.second);
    uploaded_.clear();
    const GLuint own[] = {white_, standIn_};
    glDeleteTextures(2, own);
    white_ = standIn_ = 0;
}

GLuint ModelTextures::baseColorOf(const Material& material) {
    const Texture* texture = material.baseColorTexture.get();
    if (!texture) return white_;
    if (const auto found = uploaded_.find(texture); found != uploaded_.end()) return found->second.second;
    const GLuint id = upload(*texture);
    // A failed upload is stored too, under the check's name, so its file is not read and reported
    // again at every draw.
    uploaded_.emplace(texture, std::make_pair(material.baseColorTexture, id));
    return id;
}

void ModelTextures::addPlainPicture(const std::shared_ptr<const Texture>& texture) {
    // A texture already uploaded keeps its picture.
    if (uploaded_.contains(texture.get())) return;
    constexpr int kSide = 2;  // a picture's size is a power of two, and it has smaller levels
    const std::array<std::uint8_t, kSide * kSide * 4> white = [] {
        std::array<std::uint8_t, kSide * kSide * 4> texels{};
        texels.fill(255);
        return texels;
    }();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLuint id = uploadTiling(kSide, kSide, white.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // baseColorOf now finds this entry and never opens the texture's file.
    uploaded_.emplace(texture.get(), std::make_pair(texture, id));
}

GLuint ModelTextures::upload(const Texture& texture) {
    TextureImage image;
    std::string error;
    if (!decodeTextureFile(texture.file, image, error)) {
        Debug::logError("texture " + texture.file + " cannot be used: " + error + "; it is drawn as a check");
        return standIn_;
    }
    // Asked for before uploadTiling binds the new texture, since the caller may be between draws
    // that count on the old one.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    squareRootFromSrgb(image.rgba);
    const GLuint id = uploadTiling(image.width, image.height, image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return id;
}

}  // namespace engine::gl
