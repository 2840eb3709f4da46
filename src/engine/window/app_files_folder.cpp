/*
 * Copies SDL's string into a path before freeing it, so the caller has nothing to release.
 */
#include "engine/window/app_files_folder.h"

#include <SDL.h>

namespace engine {

std::optional<std::filesystem::path> appFilesFolder() {
    char* folder = SDL_GetPrefPath("Mudhaul", "mudhaul");
    if (folder == nullptr) return std::nullopt;
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace engine
