#pragma once
// Where the game's files (fonts) are: $MUDHAUL_ASSETS, else assets/ beside or above the
// executable, else the source tree's assets/ the build was made from.

#include <filesystem>
#include <optional>

namespace engine {

// The full path of `relative` (e.g. "fonts/DejaVuSans-Bold.ttf"), or nothing when no folder has it.
std::optional<std::filesystem::path> findAsset(const std::filesystem::path& relative);

}  // namespace engine
