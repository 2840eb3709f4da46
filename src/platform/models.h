#pragma once
// Models: glTF 2.0 binary files (assets/models/NAME.glb) read once and kept for the process, so
// a level's second load costs nothing. A model is a tree of nodes; a node may carry parts, each a
// mesh with one material and simpler meshes for a distance. A missing or damaged file gives a
// plain box stand-in and one engine error, never a crash.

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"

class GameObject;
class Scene;

struct ModelPart {
    std::shared_ptr<const Mesh> mesh;
    std::vector<MeshLevel> lods;  // simpler meshes for a distance, fewest triangles last
    std::shared_ptr<Material> material;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // index into Model::nodes, -1 at the root
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    std::vector<ModelPart> parts;
};

struct Model {
    std::string name;
    std::vector<ModelNode> nodes;  // parents before their children
    Vec3 boundsMin{0.0f};          // of every part placed by its nodes, metres
    Vec3 boundsMax{0.0f};
    bool standIn = false;          // the file was missing or damaged
    int triangles() const;         // of the full-detail meshes
    const ModelNode* node(const std::string& nodeName) const;
};

namespace Models {
// The model "NAME" (assets/models/NAME.glb), decoded on first use and kept.
std::shared_ptr<const Model> get(const std::string& name);
// The same from a file or bytes, not kept: for tools and tests.
std::shared_ptr<const Model> fromFile(const std::string& path, const std::string& name);
// Materials by name, shared by every model that names them (the tail lights glow for all).
std::shared_ptr<Material> material(const std::string& name);
// The picture at asset `file` ("textures/model_wood.png"), one shared Texture whoever names it,
// so it is decoded once: for materials the game makes itself.
std::shared_ptr<const Texture> texture(const std::string& file);
// Where the model files are looked for.
std::string folder();

// Names models a process with frames to spare decodes before a scene asks for them (the windowed
// game, one a frame while a menu shows), so building a level finds them ready. A name that does
// not decode gives its stand-in then, as it would have when first asked for. A later call
// replaces the names.
void decodeAhead(const std::vector<std::string>& names);
// Decodes the next of those names not yet decoded; false once none is left.
bool decodeNextAhead();

// Builds the model under `parent` as unnamed objects (one per node with parts, or with children),
// so object names, tags and the dump stay the parent's. With `nodeName`, only that node and its
// subtree, placed at the parent's origin (a stand-in's one node whatever the name). Returns the
// first object made (null when the model has no such node).
GameObject* attach(Scene& scene, GameObject& parent, const Model& model, const std::string& nodeName = {});
// Gives `object` the node's parts: the first on the object itself, the others (other materials)
// on unnamed children. For an object the game names and moves itself (a wheel's tyre).
void dress(Scene& scene, GameObject& object, const ModelNode& node);
}  // namespace Models
