#pragma once
// Reads a glTF 2.0 binary (.glb) into a Model: nodes with their placement, each mesh primitive a
// part with its material, converted from glTF's right-handed frame (+x left of a model facing
// +z) to the engine's (+x right), optimised for drawing and given levels for a distance.

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/models.h"

namespace engine {

// How a glTF material becomes the engine's: the reader gives its name and what the file says of
// it; the function returns the shared material of that name.
struct GltfMaterialFacts {
    std::string name;
    Surface surface = Surface::Standard;
    Vec4 color{1.0f};
    float glossiness = 0.2f;
};
using MaterialResolver = std::function<std::shared_ptr<Material>(const GltfMaterialFacts&)>;

// The model in `bytes`, or null with `error` saying what is wrong with the file.
std::shared_ptr<Model> readGltfModel(std::span<const unsigned char> bytes, const std::string& name,
                                     const MaterialResolver& materials, std::string& error);

// The surface named in a material's extras ("Metal", "Glow", ...); false for a name not known.
bool surfaceFromName(const std::string& text, Surface& surface);

}  // namespace engine
