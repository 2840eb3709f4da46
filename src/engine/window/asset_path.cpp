/*
 * Lists the candidate folders in order of preference, then returns the first path that names a
 * regular file.
 */
#include "engine/window/asset_path.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <SDL.h>

namespace engine {

std::optional<std::filesystem::path> findAsset(const std::filesystem::path& relative) {
    std::vector<std::filesystem::path> folders;
    // A folder set here goes first but does not replace the others: a file it lacks is still
    // looked for in them.
    if (const char* fromEnvironment = std::getenv("MUDHAUL_ASSETS")) folders.emplace_back(fromEnvironment);
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path executableFolder(base);
        SDL_free(base);
        folders.push_back(executableFolder / "assets");
        folders.push_back(executableFolder / ".." / "assets");
        folders.push_back(executableFolder / ".." / "share" / "mudhaul" / "assets");
    }
    folders.emplace_back(MUDHAUL_ASSET_DIR);
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        const std::filesystem::path candidate = folder / relative;
        // With an error code this does not throw, so an unreadable folder counts as a miss.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

}  // namespace engine
