#pragma once
// Where the game keeps its saved files, and making sure that folder exists.

#include <filesystem>
#include <iosfwd>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/mudhaul, else $HOME/.local/share/mudhaul, else ./mudhaul-data.
std::filesystem::path defaultDataFolder();
// The same choice from given variable values (empty = unset). A relative XDG_DATA_HOME is ignored,
// as the XDG base directory rules ask.
std::filesystem::path dataFolderFor(std::string_view xdgDataHome, std::string_view home);

// Creates `folder` (and its parents) when missing. False, with a one-line message on `errors`,
// when it cannot be created or something that is not a folder stands in its place.
bool ensureFolder(const std::filesystem::path& folder, std::ostream& errors);

}  // namespace engine
