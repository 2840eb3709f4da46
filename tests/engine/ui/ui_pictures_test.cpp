// The menus' pictures: each name shows its own cell, and the committed atlases hold thirty-three
// different pictures of the right size (a remake that rendered black frames, the same frame
// each time or the HUD's panels would show here).

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/draw/ui_pictures.h"
#include "platform/assets.h"

namespace {

using engine::ui::kPictureAtlases;
using engine::ui::pictureCell;

// Checks the lookup from a picture's name to its atlas and cell, then the pixels of the atlas
// files themselves. The first test needs no image: modes lie in a row in atlas 0, courses in atlas
// 1 with the mode as row and the number less one as column. The second decodes each atlas and
// reduces every cell to a coarse sketch, which must not be flat or equal to another in that atlas.
TEST(UiPictures, EachNameShowsItsOwnCell) {
    struct Case {
        const char* name;
        std::size_t atlas;
        glm::ivec2 cell;
    };
    const Case cases[] = {{"mode_cargo", 0, {0, 0}},       {"mode_parking", 0, {1, 0}},
                          {"mode_stunt", 0, {2, 0}},       {"course_cargo_1", 1, {0, 0}},
                          {"course_cargo_10", 1, {9, 0}},  {"course_parking_4", 1, {3, 1}},
                          {"course_stunt_10", 1, {9, 2}}};
    for (const Case& c : cases) {
        const auto cell = pictureCell(c.name);
        ASSERT_TRUE(cell) << c.name;
        EXPECT_EQ(cell->atlas, c.atlas) << c.name;
        EXPECT_EQ(cell->cell, c.cell) << c.name;
    }
    // Near misses: course numbers run from 1 to 10, so 0 and 11 fail, as do a missing number,
    // trailing letters and unknown modes.
    for (const char* notAPicture : {"button", "mode_", "mode_drift", "course_cargo_0", "course_cargo_11",
                                    "course_cargo_", "course_cargo_1x", "course_truck_2", "course_stunt"})
        EXPECT_FALSE(pictureCell(notAPicture)) << notAPicture;
}

// Owns the decoded pixels; stb's memory has to go back through stbi_image_free, so it is given as
// the deleter.
struct Pixels {
    int width = 0, height = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data{nullptr, stbi_image_free};
};

TEST(UiPictures, TheAtlasesHoldADifferentPictureInEveryCell) {
    for (const engine::ui::PictureAtlas& atlas : kPictureAtlases) {
        SCOPED_TRACE(atlas.file);
        std::string why;
        const auto bytes = Assets::read(atlas.file, &why);
        ASSERT_TRUE(bytes) << why;
        Pixels image;
        int channels = 0;
        // The final 4 asks for four channels whatever the file holds, which the 4 bytes a pixel
        // stepped below rely on.
        image.data.reset(stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &image.width,
                                               &image.height, &channels, 4));
        ASSERT_TRUE(image.data) << stbi_failure_reason();
        // The size must stop the test if wrong, since the loops below index the pixels by the
        // atlas's cells and would read past the end of a smaller image.
        ASSERT_EQ(image.width, atlas.cell.x * atlas.cells.x);
        ASSERT_EQ(image.height, atlas.cell.y * atlas.cells.y);
        // Starts empty for each atlas, so pictures are compared only within their own.
        std::set<std::vector<int>> seen;
        for (int row = 0; row < atlas.cells.y; ++row) {
            for (int column = 0; column < atlas.cells.x; ++column) {
                // A coarse 8x8 sketch of the cell: its mean brightness per block, and its spread.
                std::vector<int> sketch;
                // Starting at opposite ends lets the first block's mean set both.
                int darkest = 255, lightest = 0;
                for (int by = 0; by < 8; ++by) {
                    for (int bx = 0; bx < 8; ++bx) {
                        long sum = 0, count = 0;
                        // Multiplying before dividing makes the blocks meet without gaps when 8
                        // does not divide the cell: 100 pixels would give 0 to 12, then 12 to 25.
                        // A cell under 8 pixels would leave a block empty and divide by zero
                        // below.
                        for (int y = by * atlas.cell.y / 8; y < (by + 1) * atlas.cell.y / 8; ++y) {
                            for (int x = bx * atlas.cell.x / 8; x < (bx + 1) * atlas.cell.x / 8; ++x) {
                                const stbi_uc* p = image.data.get() +
                                                   4 * ((row * atlas.cell.y + y) * image.width + column * atlas.cell.x + x);
                                sum += p[0] + p[1] + p[2];
                                ++count;
                            }
                        }
                        const int mean = static_cast<int>(sum / (3 * count));
                        darkest = std::min(darkest, mean);
                        lightest = std::max(lightest, mean);
                        // Dividing by 4 drops small differences: means of 100 and 103 both give
                        // 25.
                        sketch.push_back(mean / 4);
                    }
                }
                EXPECT_GT(lightest - darkest, 40) << "cell " << column << "," << row << " is nearly flat";
                EXPECT_TRUE(seen.insert(sketch).second) << "cell " << column << "," << row << " repeats another";
            }
        }
    }
}

}  // namespace
