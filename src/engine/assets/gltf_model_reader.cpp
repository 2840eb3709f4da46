/*
 * Turns the bytes of a .glb into a Model by walking the node tree of one scene with an explicit
 * stack. For each node the placement is converted, its primitives are read into meshes, and their
 * material facts go to the caller's resolver. Accessor reads pass through shared range checks
 * before a byte is copied, and the x mirroring is applied alike to positions, normals, triangle
 * order and node placement; changing one of these alone would break the others. Failures travel up
 * as a message in `error`, and the whole model is then given up. Bounds come last, from the world
 * matrices gathered during the walk.
 */
#include "engine/assets/gltf_model_reader.h"

#include <array>
#include <cctype>
#include <string_view>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/mesh_levels.h"
#include "engine/assets/tiny_gltf_setup.h"

namespace engine {
namespace {

constexpr std::array<std::pair<const char*, Surface>, 8> kSurfaceNames{{
    {"Standard", Surface::Standard},
    {"Terrain", Surface::Terrain},
    {"Mud", Surface::Mud},
    {"Water", Surface::Water},
    {"Glow", Surface::Glow},
    {"Metal", Surface::Metal},
    {"Rubber", Surface::Rubber},
    {"Glass", Surface::Glass},
}};

// An accessor with the buffer view and the buffer it reads, each checked to exist.
struct AccessorData {
    const tinygltf::Accessor* accessor = nullptr;
    const tinygltf::BufferView* view = nullptr;
    const std::vector<unsigned char>* bytes = nullptr;
};

// Follows accessor to view to buffer, checking each index before it is used. The pointers in `out`
// lead into `gltf`, so they hold only while that model lives unchanged. A view index of -1, which
// glTF allows for an accessor without stored data, is refused here.
bool accessorData(const tinygltf::Model& gltf, int accessorIndex, AccessorData& out, std::string& error) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(gltf.accessors.size())) {
        error = "an accessor index is out of range";
        return false;
    }
    out.accessor = &gltf.accessors[static_cast<std::size_t>(accessorIndex)];
    const int view = out.accessor->bufferView;
    if (view < 0 || view >= static_cast<int>(gltf.bufferViews.size())) {
        error = "an accessor has no buffer view";
        return false;
    }
    out.view = &gltf.bufferViews[static_cast<std::size_t>(view)];
    if (out.view->buffer < 0 || out.view->buffer >= static_cast<int>(gltf.buffers.size())) {
        error = "a buffer view names no buffer";
        return false;
    }
    out.bytes = &gltf.buffers[static_cast<std::size_t>(out.view->buffer)].data;
    return true;
}

// Reads an accessor of `components` floats an element (float, or normalised unsigned bytes or
// shorts as vertex colours may be) into `out`; false when the file's figures do not add up.
bool readFloats(const tinygltf::Model& gltf, int accessorIndex, int components, std::vector<float>& out,
                std::string& error) {
    AccessorData found;
    if (!accessorData(gltf, accessorIndex, found, error)) return false;
    const tinygltf::Accessor& accessor = *found.accessor;
    const tinygltf::BufferView& view = *found.view;
    const std::vector<unsigned char>& data = *found.bytes;
    const int have = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    // A wider element is accepted and its leading components are taken: asking for 3 from a
    // four-float accessor reads the first 12 of each 16 bytes. Hence the element size below uses
    // `have`, not `components`.
    if (have < components) {
        error = "an accessor has the wrong type";
        return false;
    }
    const int componentBytes = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentBytes <= 0) {
        error = "an accessor has an unknown component type";
        return false;
    }
    const std::size_t elementBytes = static_cast<std::size_t>(componentBytes * have);
    // A stride of 0 means the elements are packed end to end; otherwise attributes may be
    // interleaved and the stride steps over the others.
    const std::size_t stride = view.byteStride ? view.byteStride : elementBytes;
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs its own bytes but not a full stride: 3 elements of 12 bytes at stride
    // 32 end at start + 76, not start + 96. The count is tested first because count - 1 would wrap
    // round for an empty accessor. The end must lie inside the view as well as the buffer.
    if (accessor.count > 0 &&
        (start + stride * (accessor.count - 1) + elementBytes > data.size() ||
         start + stride * (accessor.count - 1) + elementBytes > view.byteOffset + view.byteLength)) {
        error = "an accessor reads past the end of its buffer";
        return false;
    }
    out.resize(accessor.count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < accessor.count; ++i) {
        const unsigned char* element = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* at = element + c * componentBytes;
            float value = 0.0f;
            // Values are copied out with memcpy since an offset in the file need not suit the
            // alignment of a float or a short. Integers are scaled to 0..1, so a byte of 51 gives
            // 0.2 and a short of 65535 gives 1.
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, at, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = static_cast<float>(*at) / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t v;
                    std::memcpy(&v, at, 2);
                    value = static_cast<float>(v) / 65535.0f;
                    break;
                }
                default: error = "an attribute has a component type models do not use"; return false;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = value;
        }
    }
    return true;
}

// Reads 1, 2 or 4 byte indices into 32 bits. Each is checked against `vertexCount`, so the later
// steps can look up vertices by index without checking again.
bool readIndices(const tinygltf::Model& gltf, int accessorIndex, std::size_t vertexCount,
                 std::vector<std::uint32_t>& out, std::string& error) {
    if (accessorIndex < 0) {
        error = "a primitive has no indices";
        return false;
    }
    AccessorData found;
    if (!accessorData(gltf, accessorIndex, found, error)) return false;
    const tinygltf::Accessor& accessor = *found.accessor;
    const tinygltf::BufferView& view = *found.view;
    const std::vector<unsigned char>& data = *found.bytes;
    const int bytes = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    const std::size_t start = view.byteOffset + accessor.byteOffset;
    if (bytes != 1 && bytes != 2 && bytes != 4) {
        error = "indices have an unknown component type";
        return false;
    }
    // Indices are taken as packed end to end; the view's stride plays no part.
    const std::size_t end = start + accessor.count * static_cast<std::size_t>(bytes);
    if (accessor.count % 3 != 0 || end > data.size() || end > view.byteOffset + view.byteLength) {
        error = "indices are not whole triangles inside their buffer";
        return false;
    }
    out.resize(accessor.count);
    for (std::size_t i = 0; i < accessor.count; ++i) {
        std::uint32_t value = 0;
        // Fills the low bytes of a zeroed value, which relies on a little-endian machine, matching
        // the file's byte order: the bytes 34 12 (hex) become 0x1234.
        std::memcpy(&value, data.data() + start + i * static_cast<std::size_t>(bytes), static_cast<std::size_t>(bytes));
        if (value >= vertexCount) {
            error = "an index points past the last vertex";
            return false;
        }
        out[i] = value;
    }
    return true;
}

// Gives -1 for an attribute the primitive lacks. The optional ones are tested for that before
// reading, while a missing POSITION goes on to readFloats, which fails on the negative index.
int attribute(const tinygltf::Primitive& primitive, const char* name) {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
}

// glTF's +x is the model's left; the engine's is its right. Mirroring x turns the winding round.
std::shared_ptr<Mesh> readPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive,
                                    const std::string& name, std::string& error) {
    // A mode of -1 is one left unset, for which glTF's default is triangles.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
        error = "a primitive is not made of triangles";
        return nullptr;
    }
    std::vector<float> positions, normals, uvs, colors;
    if (!readFloats(gltf, attribute(primitive, "POSITION"), 3, positions, error)) return nullptr;
    // This vertex count is the one that normals, uvs, colours and indices are held to.
    const std::size_t count = positions.size() / 3;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->positions.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        mesh->positions[i] = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
    if (const int at = attribute(primitive, "NORMAL"); at >= 0) {
        if (!readFloats(gltf, at, 3, normals, error) || normals.size() != positions.size()) {
            // readFloats sets its own message when it fails; a mere mismatch in number leaves
            // `error` empty and gets this one. That works because `error` is empty when the
            // primitive is begun. The uvs and colours below follow the same pattern.
            if (error.empty()) error = "normals and positions differ in number";
            return nullptr;
        }
        mesh->normals.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            mesh->normals[i] = {-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
    }
    if (const int at = attribute(primitive, "TEXCOORD_0"); at >= 0) {
        if (!readFloats(gltf, at, 2, uvs, error) || uvs.size() / 2 != count) {
            if (error.empty()) error = "uvs and positions differ in number";
            return nullptr;
        }
        mesh->uvs.resize(count);
        for (std::size_t i = 0; i < count; ++i) mesh->uvs[i] = {uvs[i * 2], uvs[i * 2 + 1]};
    }
    if (const int at = attribute(primitive, "COLOR_0"); at >= 0) {
        const int components = tinygltf::GetNumComponentsInType(
            static_cast<std::uint32_t>(gltf.accessors[static_cast<std::size_t>(std::max(at, 0))].type));
        if (at >= static_cast<int>(gltf.accessors.size()) || (components != 3 && components != 4) ||
            !readFloats(gltf, at, components, colors, error) ||
            colors.size() / static_cast<std::size_t>(components) != count) {
            if (error.empty()) error = "vertex colours and positions differ in number";
            return nullptr;
        }
        mesh->colors.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const float* c = &colors[i * static_cast<std::size_t>(components)];
            // Colours of three components get an alpha of 1.
            mesh->colors[i] = {c[0], c[1], c[2], components == 4 ? c[3] : 1.0f};
        }
    }
    if (!readIndices(gltf, primitive.indices, count, mesh->indices, error)) return nullptr;
    // The corners (0,0), (1,0), (0,1) run anticlockwise; with x negated they run clockwise.
    // Exchanging the last two indices, so 0 1 2 becomes 0 2 1, restores the facing that the
    // mirroring reversed.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
    // Without normals in the file each vertex gets one pointing up, so the mesh goes on to
    // optimiseForDrawing with as many normals as positions.
    if (mesh->normals.empty()) mesh->normals.assign(count, Vec3(0.0f, 1.0f, 0.0f));
    optimiseForDrawing(*mesh);
    // addBounds later reads these bounds, so they must be set before the mesh is returned.
    mesh->computeBounds();
    return mesh;
}

// The asset file of texture `index` (-1: none, an empty file); false when the file's figures do
// not add up or its picture is not one the engine reads.
bool baseColorFile(const tinygltf::Model& gltf, int index, std::string& file, std::string& error) {
    file.clear();
    if (index < 0) return true;
    if (index >= static_cast<int>(gltf.textures.size())) {
        error = "its base colour names a texture the file does not hold";
        return false;
    }
    // A glTF texture does not hold the picture itself but points at an image, so there are two
    // indices to check.
    const int source = gltf.textures[static_cast<std::size_t>(index)].source;
    if (source < 0 || source >= static_cast<int>(gltf.images.size())) {
        error = "its base colour texture names no image";
        return false;
    }
    const tinygltf::Image& image = gltf.images[static_cast<std::size_t>(source)];
    if (!textureFileFromUri(image.uri, file)) {
        // A picture embedded in the .glb has no uri, which textureFileFromUri refuses as too
        // short; the empty uri picks the message that tells the two cases apart. The picture
        // itself is not opened here.
        error = image.uri.empty() ? "its base colour picture is inside the file; keep it in textures/ as a PNG"
                                  : "its base colour picture \"" + image.uri + "\" is not a PNG in ../textures/";
        return false;
    }
    return true;
}

// Returns facts even on failure, so a caller has to look at `error` and not at the result.
GltfMaterialFacts materialFacts(const tinygltf::Model& gltf, int index, std::string& error) {
    GltfMaterialFacts facts;
    // A primitive without a material has index -1 and gets the name "Default" with the default
    // colour, surface and glossiness of the struct.
    if (index < 0) {
        facts.name = "Default";
        return facts;
    }
    if (index >= static_cast<int>(gltf.materials.size())) {
        error = "a primitive names a material the file does not hold";
        return facts;
    }
    const tinygltf::Material& material = gltf.materials[static_cast<std::size_t>(index)];
    facts.name = material.name;
    const std::vector<double>& base = material.pbrMetallicRoughness.baseColorFactor;
    if (base.size() == 4)
        facts.color = {static_cast<float>(base[0]), static_cast<float>(base[1]), static_cast<float>(base[2]),
                       static_cast<float>(base[3])};
    // Glossiness is the reverse of roughness: 0.75 gives 0.25. A file that leaves roughness out
    // has glTF's default of 1 and so gets 0, not the struct's 0.2.
    facts.glossiness = 1.0f - static_cast<float>(material.pbrMetallicRoughness.roughnessFactor);
    if (!baseColorFile(gltf, material.pbrMetallicRoughness.baseColorTexture.index, facts.baseColorFile, error)) {
        error = "material " + material.name + ": " + error;
        return facts;
    }
    // The surface is optional and stays Standard when the extras do not name one. A value that is
    // not a string, or a name missing from the table, fails the material rather than falling back
    // to Standard.
    if (material.extras.IsObject() && material.extras.Has("surface")) {
        const tinygltf::Value& surface = material.extras.Get("surface");
        if (!surface.IsString() || !surfaceFromName(surface.Get<std::string>(), facts.surface))
            error = "material " + facts.name + " names a surface the engine does not know";
    }
    // The resolver finds the shared material by name, so a nameless one cannot be told from
    // others.
    if (facts.name.empty()) error = "a material has no name";
    return facts;
}

// glTF places a node either by one matrix or by separate translation, rotation and scale. Both
// forms are brought to the separate one first, so that the mirroring at the end serves them alike.
void placeNode(const tinygltf::Node& from, ModelNode& node) {
    node.name = from.name;
    if (from.matrix.size() == 16) {
        glm::mat4 m;
        // glTF lists the matrix column by column and glm indexes columns first, so element 12
        // lands in m[3][0], the x of the translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(from.matrix[static_cast<std::size_t>(i)]);
        node.position = Vec3(m[3]);
        // Each of the first three columns is an axis stretched by its scale: a column (0, 2, 0)
        // has length 2. Dividing the lengths out leaves the pure rotation that quat_cast expects.
        // This holds for a matrix built from translation, rotation and positive scale.
        node.scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
        const glm::mat3 rotation{Vec3(m[0]) / node.scale.x, Vec3(m[1]) / node.scale.y, Vec3(m[2]) / node.scale.z};
        node.rotation = glm::quat_cast(rotation);
    } else {
        // A part that is not given as a full set of numbers keeps the ModelNode default.
        if (from.translation.size() == 3)
            node.position = {static_cast<float>(from.translation[0]), static_cast<float>(from.translation[1]),
                             static_cast<float>(from.translation[2])};
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
        if (from.rotation.size() == 4)
            node.rotation = Quat(static_cast<float>(from.rotation[3]), static_cast<float>(from.rotation[0]),
                                 static_cast<float>(from.rotation[1]), static_cast<float>(from.rotation[2]));
        if (from.scale.size() == 3)
            node.scale = {static_cast<float>(from.scale[0]), static_cast<float>(from.scale[1]),
                          static_cast<float>(from.scale[2])};
    }
    // Mirrored in x: positions flip x, rotations keep their x axis part and turn the others round.
    node.position.x = -node.position.x;
    // A quarter turn about y, w 0.707 and y 0.707, becomes y -0.707: the same turn seen in a
    // mirror. Scale needs no change, since it acts along the node's own axes.
    node.rotation = Quat(node.rotation.w, node.rotation.x, -node.rotation.y, -node.rotation.z);
}

// Applied to a point from right to left: scale, then rotation, then translation, giving the point
// in the parent's space.
glm::mat4 nodeMatrix(const ModelNode& node) {
    return glm::translate(glm::mat4(1.0f), node.position) * glm::mat4_cast(node.rotation) *
           glm::scale(glm::mat4(1.0f), node.scale);
}

// Puts the eight corners of each part's box through its node's matrix and takes their extremes.
// The result encloses the model but can be looser than its vertices when a node is rotated.
// `world` must run parallel to model.nodes. With no parts the model's bounds are left as they
// were.
void addBounds(Model& model, const std::vector<glm::mat4>& world) {
    bool any = false;
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        for (const ModelPart& part : model.nodes[i].parts)
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose between the lowest and highest x, y and z:
                // corner 5, binary 101, takes max x, min y, max z.
                const Vec3 local{corner & 1 ? part.mesh->boundsMax.x : part.mesh->boundsMin.x,
                                 corner & 2 ? part.mesh->boundsMax.y : part.mesh->boundsMin.y,
                                 corner & 4 ? part.mesh->boundsMax.z : part.mesh->boundsMin.z};
                const Vec3 p = Vec3(world[i] * Vec4(local, 1.0f));
                // The first point sets both ends, so the starting values of the bounds do not
                // stretch the box.
                model.boundsMin = any ? glm::min(model.boundsMin, p) : p;
                model.boundsMax = any ? glm::max(model.boundsMax, p) : p;
                any = true;
            }
}

}  // namespace

// Dots and slashes are refused along with the rest, so neither ".." nor a subfolder gets through.
// The cast is needed because isalnum is undefined for negative char values.
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

bool textureFileFromUri(const std::string& uri, std::string& file) {
    constexpr std::string_view kFolder = "../textures/", kExtension = ".png";
    const std::string_view text = uri;
    // The length test asks for at least one character between the folder (12) and the extension
    // (4), so the shortest uri accepted has 17. The comparison is exact: ".PNG" is refused, and an
    // escape such as "%20" is not decoded but fails as a name.
    if (text.size() <= kFolder.size() + kExtension.size() || !text.starts_with(kFolder) || !text.ends_with(kExtension))
        return false;
    const std::string_view name = text.substr(kFolder.size(), text.size() - kFolder.size() - kExtension.size());
    if (!isPlainFileName(name)) return false;
    // "../textures/wood.png" comes out as "textures/wood.png": the uri is relative to the models
    // folder, the result to the assets. `file` is left alone when the uri is refused.
    file = "textures/" + std::string(name) + std::string(kExtension);
    return true;
}

// Matches case and all, so "metal" is not found. `surface` keeps its value when there is no match.
bool surfaceFromName(const std::string& text, Surface& surface) {
    for (const auto& [name, kind] : kSurfaceNames)
        if (text == name) {
            surface = kind;
            return true;
        }
    return false;
}

// `error` must be empty on entry, because the walk reads any text in it as a failure. On failure
// the part-built model is released and null is returned.
std::shared_ptr<Model> readGltfModel(std::span<const unsigned char> bytes, const std::string& name,
                                     const MaterialResolver& materials, std::string& error) {
    tinygltf::Model gltf;
    if (!loadGlb(bytes, gltf, error)) return nullptr;
    // A file that names no default scene gives -1, and its first scene is used.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (gltf.scenes.empty() || sceneIndex >= static_cast<int>(gltf.scenes.size())) {
        error = "the file holds no scene";
        return nullptr;
    }
    auto model = std::make_shared<Model>();
    model->name = name;
    // The world matrix of each entry in model->nodes, at the same index.
    std::vector<glm::mat4> world;
    // Depth first from the scene's roots, so every parent comes before its children.
    std::vector<std::pair<int, int>> pending;  // glTF node, parent in model->nodes
    // Pushed in reverse so that the stack hands them out in file order: roots 4 and 7 go in as 7,
    // 4 and come out as 4, 7. Children are pushed the same way below.
    for (auto it = gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes.rbegin();
         it != gltf.scenes[static_cast<std::size_t>(sceneIndex)].nodes.rend(); ++it)
        pending.emplace_back(*it, -1);
    while (!pending.empty()) {
        const auto [index, parent] = pending.back();
        pending.pop_back();
        // In a proper tree each node is reached at most once, so more model nodes than the file
        // holds means a node was reached again. Without this stop a loop would fill the stack
        // without end.
        if (index < 0 || index >= static_cast<int>(gltf.nodes.size()) || model->nodes.size() > gltf.nodes.size()) {
            error = "the node tree names a node the file does not hold, or loops";
            return nullptr;
        }
        const tinygltf::Node& from = gltf.nodes[static_cast<std::size_t>(index)];
        ModelNode node;
        placeNode(from, node);
        node.parent = parent;
        if (from.mesh >= static_cast<int>(gltf.meshes.size())) {
            error = "node " + from.name + " names a mesh the file does not hold";
            return nullptr;
        }
        // A node without a mesh has -1 and is still added with no parts, as its children need its
        // placement and index.
        if (from.mesh >= 0) {
            const tinygltf::Mesh& mesh = gltf.meshes[static_cast<std::size_t>(from.mesh)];
            for (const tinygltf::Primitive& primitive : mesh.primitives) {
                ModelPart part;
                auto read = readPrimitive(gltf, primitive, mesh.name, error);
                if (!read) return nullptr;
                const GltfMaterialFacts facts = materialFacts(gltf, primitive.material, error);
                // The one sign that materialFacts failed; it must be tested before the facts reach
                // the resolver.
                if (!error.empty()) return nullptr;
                // The distance levels are made while `read` still holds the mesh; the move on the
                // next line leaves it null.
                part.lods = makeDistanceLevels(*read);
                part.mesh = std::move(read);
                // The resolver is called for each primitive, so it may be asked for the same
                // material several times.
                part.material = materials(facts);
                node.parts.push_back(std::move(part));
            }
        }
        // The parent's matrix is already in `world`, because children are put on the stack after
        // their parent has been added.
        world.push_back((parent >= 0 ? world[static_cast<std::size_t>(parent)] : glm::mat4(1.0f)) * nodeMatrix(node));
        // Taken before the push, the size is the index this node is about to get. Children record
        // it as their parent, since their glTF indices do not match the order in model->nodes.
        const int self = static_cast<int>(model->nodes.size());
        model->nodes.push_back(std::move(node));
        for (auto child = from.children.rbegin(); child != from.children.rend(); ++child) pending.emplace_back(*child, self);
    }
    addBounds(*model, world);
    // Catches a file whose nodes carry no meshes, or whose index lists are all empty, which passes
    // the checks above.
    if (model->triangles() == 0) {
        error = "the file holds no triangles";
        return nullptr;
    }
    return model;
}

}  // namespace engine
