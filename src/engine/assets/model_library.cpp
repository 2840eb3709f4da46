// The process's models and their materials: each file decoded on first use and kept.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/assets/gltf_model_reader.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/models.h"

namespace {

// Everything the process has loaded, keyed by name or file. Models and textures are const once
// stored, but a material is not, so a change to one shows in each model that shares it.
struct Library {
    std::unordered_map<std::string, std::shared_ptr<const Model>> models;
    std::unordered_map<std::string, std::shared_ptr<Material>> materials;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures;  // by file
    std::vector<std::string> ahead;  // to decode before they are asked for, in this order
    // Index into `ahead` of the next name to look at; names before it are done with.
    std::size_t nextAhead = 0;
};

Library& library() {
    static Library instance;
    return instance;
}

std::shared_ptr<const Texture> sharedTexture(const std::string& file) {
    // A new key gets a null pointer, which marks the slot as still to be filled.
    auto& slot = library().textures[file];
    if (!slot) slot = std::make_shared<const Texture>(Texture{file});
    return slot;
}

// The first model to name a material defines it; later ones share it.
std::shared_ptr<Material> sharedMaterial(const engine::GltfMaterialFacts& facts) {
    auto& slot = library().materials[facts.name];
    if (!slot) {
        slot = std::make_shared<Material>();
        slot->name = facts.name;
        slot->surface = facts.surface;
        slot->color = facts.color;
        slot->glossiness = facts.glossiness;
        if (!facts.baseColorFile.empty()) slot->baseColorTexture = sharedTexture(facts.baseColorFile);
    }
    return slot;
}

// A magenta box a metre across standing on the origin: plainly not the model, yet in its place.
std::shared_ptr<const Model> standIn(const std::string& name) {
    static const std::shared_ptr<const Mesh> box = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "StandIn";
        const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const Vec3& n : normals) {
            // Any axis across the normal will do, but not one along it, whose cross product would
            // be zero. For n = (0, 1, 0), u is x and v is (0, 0, -1).
            const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
            const Vec3 v = glm::cross(n, u);
            // Each face has its own four vertices, as corners shared between faces could not keep
            // flat normals.
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner picks the side along u and bit 1 the side along v: corner 1
                // is (0.5, -0.5), corner 2 is (-0.5, 0.5).
                const float a = corner & 1 ? 0.5f : -0.5f;
                const float b = corner & 2 ? 0.5f : -0.5f;
                // The last term lifts the box by half its height, so y runs from 0 to 1 while x
                // and z run from -0.5 to 0.5.
                mesh->positions.push_back(n * 0.5f + u * a + v * b + Vec3(0.0f, 0.5f, 0.0f));
                mesh->normals.push_back(n);
            }
            // Since u x v equals n, this order makes both triangles' cross products point outward
            // along the normal.
            for (std::uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u}) mesh->indices.push_back(base + i);
        }
        mesh->computeBounds();
        return mesh;
    }();
    auto model = std::make_shared<Model>();
    model->name = name;
    // Models::attach reads this flag and then ignores the node name it was asked for.
    model->standIn = true;
    ModelNode node;
    node.name = name;
    engine::GltfMaterialFacts facts{"MissingModel", Surface::Standard, {1.0f, 0.0f, 1.0f, 1.0f}, 0.2f, {}};
    node.parts.push_back({box, {}, sharedMaterial(facts)});
    model->nodes.push_back(std::move(node));
    model->boundsMin = box->boundsMin;
    model->boundsMax = box->boundsMax;
    return model;
}

// Gives a model even for damaged bytes, so callers need no null check; `where` only tells the log
// which file was at fault.
std::shared_ptr<const Model> decodeModel(const std::vector<unsigned char>& bytes, const std::string& where,
                                         const std::string& name) {
    std::string error;
    auto model = engine::readGltfModel(bytes, name, sharedMaterial, error);
    if (!model) {
        Debug::logError("model " + name + ": " + where + " is damaged: " + error);
        return standIn(name);
    }
    return model;
}

std::shared_ptr<const Model> readModelFile(const std::filesystem::path& path, const std::string& name) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::logError("model " + name + ": cannot open " + path.string());
        return standIn(name);
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return decodeModel(bytes, path.string(), name);
}

std::shared_ptr<const Model> readModelAsset(const std::string& name) {
    const std::string file = "models/" + name + ".glb";
    std::string why;
    const std::optional<Assets::Bytes> bytes = Assets::read(file, &why);
    if (!bytes) {
        Debug::logError("model " + name + ": cannot open " + file + ": " + why);
        return standIn(name);
    }
    return decodeModel(*bytes, file, name);
}

}  // namespace

// Counts the full meshes only; the simpler levels in `lods` add nothing.
int Model::triangles() const {
    std::size_t count = 0;
    for (const ModelNode& n : nodes)
        for (const ModelPart& part : n.parts) count += part.mesh->indices.size() / 3;
    return static_cast<int>(count);
}

// The first match wins, and the pointer lives only as long as the model.
const ModelNode* Model::node(const std::string& nodeName) const {
    for (const ModelNode& n : nodes)
        if (n.name == nodeName) return &n;
    return nullptr;
}

namespace Models {

std::string folder() {
    // The variable wins without a check that the folder exists.
    if (const char* fromEnvironment = std::getenv("MUDHAUL_ASSETS"))
        return (std::filesystem::path(fromEnvironment) / "models").string();
    // With an error code a failed lookup does not throw; it leads to the compiled-in folder below.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        for (const auto& candidate : {executable.parent_path() / "assets", executable.parent_path() / ".." / "assets"})
            if (std::filesystem::is_directory(candidate / "models", error)) return (candidate / "models").string();
    return (std::filesystem::path(MUDHAUL_ASSET_DIR) / "models").string();
}

std::shared_ptr<const Model> get(const std::string& name) {
    auto& slot = library().models[name];
    if (slot) return slot;
    if (!engine::isPlainFileName(name)) {
        Debug::logError("model name \"" + name + "\" is not a plain file name");
        slot = standIn(name);
    } else {
        slot = readModelAsset(name);
    }
    return slot;
}

// Decodes afresh on each call and does not enter the result under `models`, though its materials
// still join the shared ones.
std::shared_ptr<const Model> fromFile(const std::string& path, const std::string& name) {
    return readModelFile(path, name);
}

// Replaces the earlier list, dropping whatever was left of it, and decodes nothing itself.
void decodeAhead(const std::vector<std::string>& names) {
    Library& kept = library();
    kept.ahead = names;
    kept.nextAhead = 0;
}

// Decodes at most one model a call, so the work can be spread out; call until it returns false.
// With a, b, c listed and b already kept, the calls return true for a, true for c, then false.
bool decodeNextAhead() {
    Library& kept = library();
    while (kept.nextAhead < kept.ahead.size()) {
        const std::string& name = kept.ahead[kept.nextAhead++];
        if (kept.models.contains(name)) continue;
        get(name);
        return true;
    }
    return false;
}

std::shared_ptr<const Texture> texture(const std::string& file) { return sharedTexture(file); }

std::shared_ptr<Material> material(const std::string& name) {
    // Looks up with find, as operator[] would leave an empty slot behind for an unknown name.
    auto found = library().materials.find(name);
    return found == library().materials.end() ? nullptr : found->second;
}

}  // namespace Models
