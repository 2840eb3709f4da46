/*
 * Chooses the per-user folder for saved data and makes sure a folder exists on disk. The choice
 * works on plain strings, with the environment read in a separate step, so dataFolderFor gives the
 * same answer for the same arguments.
 */
#include "engine/core/data_folder.h"

#include <cstdlib>
#include <ostream>
#include <system_error>

namespace engine {
namespace {

// An unset variable becomes an empty view, because building a string_view from a null pointer is
// undefined. The view points into the environment itself, so it must be used before the variable
// changes.
std::string_view environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path dataFolderFor(std::string_view xdgDataHome, std::string_view home) {
    const std::filesystem::path xdg(xdgDataHome);
    // "/data" gives /data/mudhaul, while "data" or an empty value falls through to HOME.
    if (!xdgDataHome.empty() && xdg.is_absolute()) return xdg / "mudhaul";
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / "mudhaul";
    return std::filesystem::path(".") / "mudhaul-data";
}

std::filesystem::path defaultDataFolder() {
    return dataFolderFor(environmentValue("XDG_DATA_HOME"), environmentValue("HOME"));
}

bool ensureFolder(const std::filesystem::path& folder, std::ostream& errors) {
    if (folder.empty()) return true;  // the current folder
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    // A file in the way (at the folder or above it) is named as such, not as a failure to create.
    for (std::filesystem::path part = folder; !part.empty(); part = part.parent_path()) {
        // A separate code keeps these probes from overwriting the creation error that the last
        // message prints.
        std::error_code ignored;
        const auto type = std::filesystem::status(part, ignored).type();
        if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none &&
            type != std::filesystem::file_type::directory) {
            errors << "data folder: " << part.string() << " is a file, not a folder; it is left as it is\n";
            return false;
        }
        // A root such as "/" is its own parent, so without this check the loop would not end.
        if (part == part.parent_path()) break;
    }
    errors << "data folder: cannot create " << folder.string() << ": " << error.message() << '\n';
    return false;
}

}  // namespace engine
