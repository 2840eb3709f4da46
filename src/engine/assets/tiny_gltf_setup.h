#pragma once
// tinygltf as the engine uses it: binary files from memory only, no file system (a model cannot
// make the game read other files) and no images decoded: a material's picture is a PNG in
// textures/ that the renderer decodes when it first draws it.

#include <fstream>  // tinygltf's writer needs it and does not include it without a file system
#include <span>
#include <string>

#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>

namespace engine {

// False with `error` when `bytes` is not a whole glTF binary.
bool loadGlb(std::span<const unsigned char> bytes, tinygltf::Model& model, std::string& error);

}  // namespace engine
