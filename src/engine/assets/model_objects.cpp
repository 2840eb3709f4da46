// A model built into the scene as objects: one unnamed object per node, placed as the file
// places it, with a MeshRenderer for each part.

#include <vector>

#include "platform/game_object.h"
#include "platform/models.h"
#include "platform/scene.h"

namespace {

bool isWithin(const Model& model, int index, int root) {
    for (int at = index; at >= 0; at = model.nodes[static_cast<std::size_t>(at)].parent)
        if (at == root) return true;
    return false;
}

}  // namespace

namespace Models {

void dress(Scene& scene, GameObject& object, const ModelNode& node) {
    for (std::size_t i = 0; i < node.parts.size(); ++i) {
        // An object has one renderer, so a node's further parts go on children.
        GameObject& holder = i == 0 ? object : scene.createObject("", &object);
        auto& renderer = holder.addComponent<MeshRenderer>();
        renderer.mesh = node.parts[i].mesh;
        renderer.lods = node.parts[i].lods;
        renderer.material = node.parts[i].material;
    }
}

GameObject* attach(Scene& scene, GameObject& parent, const Model& model, const std::string& nodeName) {
    int root = -1;
    // A stand-in has one node, whatever was asked for: it shows where the model is missing.
    if (!nodeName.empty() && !model.standIn) {
        for (std::size_t i = 0; i < model.nodes.size() && root < 0; ++i)
            if (model.nodes[i].name == nodeName) root = static_cast<int>(i);
        if (root < 0) return nullptr;
    }
    std::vector<GameObject*> made(model.nodes.size(), nullptr);
    GameObject* first = nullptr;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        const int index = static_cast<int>(i);
        if (root >= 0 && !isWithin(model, index, root)) continue;
        GameObject* above = index == root || node.parent < 0 ? &parent : made[static_cast<std::size_t>(node.parent)];
        GameObject& object = scene.createObject("", above);
        if (index != root) {
            object.transform().setLocalPosition(node.position);
            object.transform().setLocalRotation(node.rotation);
        }
        object.transform().setLocalScale(node.scale);
        dress(scene, object, node);
        made[i] = &object;
        if (!first) first = &object;
    }
    return first;
}

}  // namespace Models
