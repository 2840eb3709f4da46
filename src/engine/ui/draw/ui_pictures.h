#pragma once
// The pictures the menus show, rendered by the game from its own courses (tools/menu_pictures.sh)
// into two atlases in assets/textures/, read when a menu first shows one and kept as textures
// until a level is drawn:
//   ui_modes.png   three 320x180 cells side by side: "mode_cargo", "mode_parking", "mode_stunt";
//   ui_courses.png ten 128x72 cells a row, a row a mode (cargo, parking, stunt): "course_cargo_1"
//                  ... "course_stunt_10".
// An atlas that is missing or of the wrong size is named once on the error stream and its
// pictures drawn as dark stand-in cards. Needs the GL context current.

#include <array>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "engine/ui/draw/sprite_painter.h"
#include "platform/math.h"

namespace engine::ui {

struct PictureAtlas {
    const char* file;       // under assets/
    glm::ivec2 cell;        // pixels
    glm::ivec2 cells;       // columns, rows
};

inline constexpr std::array<PictureAtlas, 2> kPictureAtlases{{
    {"textures/ui_modes.png", {320, 180}, {3, 1}},
    {"textures/ui_courses.png", {128, 72}, {10, 3}},
}};

struct PictureCell {
    std::size_t atlas = 0;  // index in kPictureAtlases
    glm::ivec2 cell{0};     // column, row
};

// The cell a sprite name shows, or nothing when the name is no picture.
std::optional<PictureCell> pictureCell(std::string_view sprite);

class UiPictures {
public:
    UiPictures() = default;
    ~UiPictures();
    UiPictures(const UiPictures&) = delete;
    UiPictures& operator=(const UiPictures&) = delete;

    void reportTo(std::ostream& errors) { errors_ = &errors; }
    // Draws the picture the sprite names into its rect; false when the name is no picture.
    bool draw(ImDrawList& list, const SpriteDraw& sprite);
    // Frees the textures (a level has no use for them); the next menu reads them again. With the
    // context still current.
    void release();

private:
    unsigned texture(std::size_t atlas);

    std::array<unsigned, kPictureAtlases.size()> textures_{};  // GL names, 0 when unread or unreadable
    std::array<bool, kPictureAtlases.size()> tried_{};
    std::array<bool, kPictureAtlases.size()> reported_{};  // said once why it cannot be used
    std::ostream* errors_ = nullptr;
};

}  // namespace engine::ui
