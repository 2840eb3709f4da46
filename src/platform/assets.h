#pragma once
// The game's files (models, textures, fonts), named by their path under the assets folder and read
// as bytes: from a folder on the desktop, from the package (an APK's assets/) on a phone. Loaders
// decode the bytes; none of them opens a path of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Assets {

using Bytes = std::vector<std::uint8_t>;

// The bytes of `name` ("models/truck.glb"), or nothing with the reason in `why`: no source has
// it, it is damaged in the package, or the name is not a plain relative path ("..", a leading
// "/" or a backslash never reach outside the assets).
std::optional<Bytes> read(const std::string& name, std::string* why = nullptr);
// Where the files come from, for messages: the folders or the package looked in.
std::string where();

}  // namespace Assets
