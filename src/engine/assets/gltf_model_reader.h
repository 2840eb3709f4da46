#pragma once
// Reads a glTF 2.0 binary (.glb) into a Model: nodes with their placement, each mesh primitive a
// part with its material, converted from glTF's right-handed frame (+x left of a model facing
// +z) to the engine's (+x right), optimised for drawing and given levels for a distance.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/models.h"

namespace engine {

// How a glTF material becomes the engine's: the reader gives its name and what the file says of
// it; the function returns the shared material of that name.
struct GltfMaterialFacts {
    std::string name;
    Surface surface = Surface::Standard;
    Vec4 color{1.0f};
    float glossiness = 0.2f;
    // The base colour texture's asset file ("textures/wood.png"); empty when it has none. A file
    // names it by the uri "../textures/NAME.png", beside the models folder.
    std::string baseColorFile;
};
using MaterialResolver = std::function<std::shared_ptr<Material>(const GltfMaterialFacts&)>;

// The model in `bytes`, or null with `error` saying what is wrong with the file.
std::shared_ptr<Model> readGltfModel(std::span<const unsigned char> bytes, const std::string& name,
                                     const MaterialResolver& materials, std::string& error);

// A plain file name (letters, digits, '_' and '-', at most 64): it never reaches outside its folder.
bool isPlainFileName(std::string_view name);

// The asset file a glTF image uri names, or false: only "../textures/NAME.png" with a plain NAME,
// so a model can make the game read nothing outside the textures folder.
bool textureFileFromUri(const std::string& uri, std::string& file);

// The surface named in a material's extras ("Metal", "Glow", ...); false for a name not known.
bool surfaceFromName(const std::string& text, Surface& surface);

}  // namespace engine
