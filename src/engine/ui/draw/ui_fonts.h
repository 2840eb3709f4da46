#pragma once
// The UI's typeface, DejaVu Sans Bold (assets/fonts, free licence), baked at a few pixel sizes.
// Texts draw with the smallest baked size at least as large as they need, scaled down to fit.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "platform/math.h"

struct ImFont;

namespace engine::ui {

class UiFonts {
public:
    static constexpr std::array<float, 4> kBakedSizes{22.0f, 40.0f, 72.0f, 120.0f};  // pixels

    // Adds the sizes to ImGui's font atlas; falls back to ImGui's own font, with a message on
    // `errors`, when the file is missing.
    void load(std::ostream& errors);
    // Once the atlas is baked and uploaded: it lets go of the sizes it was built from, and the
    // font file they read goes too (about 1 MB kept for nothing through every level).
    void releaseInput();
    // The font to draw `pixels`-high text with.
    ImFont* forSize(float pixels) const;
    bool fromFile() const { return fromFile_; }

private:
    std::array<ImFont*, kBakedSizes.size()> fonts_{};
    std::vector<std::uint8_t> file_;  // the atlas reads the sizes from it until it is built
    bool fromFile_ = false;
};

// A text as it is drawn: the font, its height in pixels and the size it takes, shrunk to `width`
// pixels when it would spill over (never grown).
struct FittedText {
    ImFont* font = nullptr;
    float pixels = 0.0f;
    Vec2 size{0.0f};
};
FittedText fitText(const UiFonts& fonts, std::string_view text, float pixels, float width);

}  // namespace engine::ui
