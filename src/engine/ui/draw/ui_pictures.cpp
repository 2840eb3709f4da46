/*
 * Maps a sprite name to a cell of one of two atlases and draws that cell as a rounded, outlined
 * card. An atlas is loaded on the first draw that needs it, and the outcome, good or bad, is
 * remembered until release clears it. Drawing has three ends: a name that is no picture is handed
 * back to the caller, an atlas without a texture gives a dark card, and otherwise the cell's
 * texture coordinates are worked out and drawn.
 */
#include "engine/ui/draw/ui_pictures.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string>

#include <epoxy/gl.h>
#include <imgui.h>
#include <stb/stb_image.h>

#include "engine/ui/draw/im_color.h"
#include "platform/assets.h"

namespace engine::ui {
namespace {

// The order is the atlas layout: an index here is a column in the modes atlas and a row in the
// courses atlas, so reordering the names would show the wrong pictures.
constexpr std::string_view kModes[] = {"cargo", "parking", "stunt"};

std::optional<int> modeIndex(std::string_view mode) {
    for (int i = 0; i < 3; ++i)
        if (kModes[i] == mode) return i;
    return std::nullopt;
}

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

// The stand-in for a picture that cannot be read: a dark card.
void standIn(ImDrawList& list, const SpriteDraw& s, float rounding) {
    list.AddRectFilled(im(s.min), im(s.max), rgba({0.16f, 0.13f, 0.10f, s.color.a}), rounding);
}

}  // namespace

// For "course_parking_7" the rest is "parking_7", the mode index is 1 and the level 7, which gives
// atlas 1, column 6, row 1. Levels count from 1 and columns from 0.
std::optional<PictureCell> pictureCell(std::string_view sprite) {
    if (sprite.substr(0, 5) == "mode_") {
        const auto mode = modeIndex(sprite.substr(5));
        if (mode) return PictureCell{0, {*mode, 0}};
        return std::nullopt;
    }
    if (sprite.substr(0, 7) != "course_") return std::nullopt;
    const std::string_view rest = sprite.substr(7);
    const std::size_t split = rest.find('_');
    if (split == std::string_view::npos) return std::nullopt;
    const auto mode = modeIndex(rest.substr(0, split));
    const std::string_view number = rest.substr(split + 1);
    int level = 0;
    // The number has to use up the whole remainder: "3x" stops early and is refused by the end
    // check, and an empty number is refused by the error code.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), level);
    if (!mode || error != std::errc() || end != number.data() + number.size() || level < 1 ||
        level > kPictureAtlases[1].cells.x)
        return std::nullopt;
    return PictureCell{1, {level - 1, *mode}};
}

UiPictures::~UiPictures() { release(); }

void UiPictures::release() {
    for (unsigned& texture : textures_)
        if (texture) glDeleteTextures(1, &texture);
    textures_.fill(0);
    // Clearing this lets the next draw read the files again. The reported flags stay set, so an
    // atlas that fails again is not named a second time.
    tried_.fill(false);
}

unsigned UiPictures::texture(std::size_t atlas) {
    if (tried_[atlas]) return textures_[atlas];
    // Set before the attempt, so a failed atlas returns 0 from then on without reading its file
    // again each frame.
    tried_[atlas] = true;
    const PictureAtlas& look = kPictureAtlases[atlas];
    const glm::ivec2 expected = look.cell * look.cells;
    std::string why;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = nullptr;
    if (const auto bytes = Assets::read(look.file, &why)) {
        // Four channels are forced whatever the file holds, which matches the RGBA upload below
        // and keeps its rows a multiple of four bytes.
        pixels = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
        if (!pixels) why = stbi_failure_reason();
        else if (width != expected.x || height != expected.y)
            why = "it is not " + std::to_string(expected.x) + "x" + std::to_string(expected.y);
    }
    // The reason text doubles as the success flag: a decoding failure or a wrong size has filled
    // it by now, and no texture is made.
    if (why.empty()) {
        GLint previous = 0;
        // The caller's texture binding is saved and put back after the upload, since this can run
        // in the middle of a frame.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGenTextures(1, &textures_[atlas]);
        glBindTexture(GL_TEXTURE_2D, textures_[atlas]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    } else if (errors_ && !reported_[atlas]) {
        reported_[atlas] = true;
        *errors_ << "mudhaul: the menu pictures " << look.file << " cannot be used: " << why
                 << "; they are drawn as plain cards\n";
    }
    // Reached on failure as well: a picture of the wrong size still has pixels to free, and a null
    // pointer is accepted.
    stbi_image_free(pixels);
    return textures_[atlas];
}

bool UiPictures::draw(ImDrawList& list, const SpriteDraw& s) {
    const auto at = pictureCell(s.sprite);
    if (!at) return false;
    // The corner is capped at a fifth of the height: at scale 2 a card 60 pixels high gets 12, not
    // 20.
    const float rounding = std::min(10.0f * s.scale, (s.max.y - s.min.y) * 0.2f);
    const unsigned name = texture(at->atlas);
    if (!name) {
        standIn(list, s, rounding);
        return true;
    }
    const PictureAtlas& look = kPictureAtlases[at->atlas];
    // Half a texel in from the cell's edges, so the filter never reaches the next picture.
    const Vec2 atlasPixels{look.cell * look.cells};
    // For column 6 of the courses atlas, 1280 pixels wide with cells of 128, u runs from
    // 768.5/1280 to 895.5/1280.
    const Vec2 uvMin = (Vec2(at->cell * look.cell) + 0.5f) / atlasPixels;
    const Vec2 uvMax = (Vec2((at->cell + 1) * look.cell) - 0.5f) / atlasPixels;
    list.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(name)), im(s.min), im(s.max),
                         im(uvMin), im(uvMax), rgba(s.color), rounding);
    list.AddRect(im(s.min), im(s.max), rgba({0.0f, 0.0f, 0.0f, 0.5f * s.color.a}), rounding, 0, 2.0f * s.scale);
    return true;
}

}  // namespace engine::ui
