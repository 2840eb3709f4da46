#define TINYGLTF_IMPLEMENTATION
#include "engine/assets/tiny_gltf_setup.h"

namespace engine {
namespace {

// Pictures inside the file are not decoded: the reader refuses a material that uses one.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

}  // namespace

bool loadGlb(std::span<const unsigned char> bytes, tinygltf::Model& model, std::string& error) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    std::string warning;
    if (bytes.size() < 20) {
        error = "the file is too short to be a glTF binary";
        return false;
    }
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned int>(bytes.size()))) {
        if (error.empty()) error = "the file is not a glTF binary";
        return false;
    }
    return true;
}

}  // namespace engine
