#include "engine/ui/draw/ui_fonts.h"

#include <ostream>
#include <string>

#include <imgui.h>

#include "platform/assets.h"

namespace engine::ui {
namespace {
constexpr char kFontFile[] = "fonts/DejaVuSans-Bold.ttf";
// Latin with the accents and signs the game's texts may use; the big title sizes need only ASCII,
// which keeps the atlas (and its copy in GPU memory) small.
constexpr ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0};
constexpr ImWchar kTitleGlyphs[] = {0x0020, 0x007E, 0};
constexpr float kLargestFullGlyphSize = 40.0f;
}  // namespace

void UiFonts::load(std::ostream& errors) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    std::string why;
    if (auto bytes = Assets::read(kFontFile, &why)) {
        file_ = std::move(*bytes);
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        config.OversampleH = 1;  // large sizes need no horizontal oversampling; keeps the atlas small
        config.PixelSnapH = true;
        for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
            fonts_[i] = atlas.AddFontFromMemoryTTF(file_.data(), static_cast<int>(file_.size()), kBakedSizes[i], &config,
                                                   kBakedSizes[i] > kLargestFullGlyphSize ? kTitleGlyphs : kGlyphs);
        fromFile_ = fonts_.back() != nullptr;
    }
    if (!fromFile_) {
        errors << "mudhaul: the font " << kFontFile << " cannot be used (" << why << "); "
               << "texts use ImGui's built-in font\n";
        ImFont* fallback = atlas.AddFontDefault();
        fonts_.fill(fallback);
    }
}

void UiFonts::releaseInput() {
    ImGui::GetIO().Fonts->ClearInputData();
    std::vector<std::uint8_t>().swap(file_);
}

FittedText fitText(const UiFonts& fonts, std::string_view text, float pixels, float width) {
    ImFont* font = fonts.forSize(pixels);
    const char* begin = text.data();
    const char* end = begin + text.size();
    ImVec2 size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, begin, end);
    if (size.x > width && size.x > 0.0f) {  // shrink to fit rather than spill over its neighbours
        pixels *= width / size.x;
        size = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, begin, end);
    }
    return {font, pixels, Vec2(size.x, size.y)};
}

ImFont* UiFonts::forSize(float pixels) const {
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
        if (kBakedSizes[i] >= pixels * 0.9f) return fonts_[i];
    return fonts_.back();
}

}  // namespace engine::ui
