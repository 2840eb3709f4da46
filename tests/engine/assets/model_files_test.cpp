// Every model the game ships: it loads, it has the size the game builds around it, it keeps to
// its triangle budget and its materials are the shared ones of their names. And a missing or
// damaged file is an engine error and a stand-in, never a crash.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/gltf_model_reader.h"
#include "engine/render/gl/texture_image.h"
#include "fixtures/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/models.h"
#include "platform/scene.h"
#include "support/mudhaul_process.h"

namespace {

struct ModelFigures {
    const char* name;
    Vec3 boundsMin;  // metres, in the game's frame (x right, y up, z forward)
    Vec3 boundsMax;
    int triangleBudget;
};

// Loads are a metre each way around their centre (the game stretches them to the load); ramps
// and bridges a metre each way standing on y = 0; the rest at their usual size on y = 0.
const std::vector<ModelFigures> kModels = {
    // The truck round its colliders: mirrors out to 1.5 m each side, the exhaust's top at 3.1 m,
    // the rear bumper's lamps to the front bumper. The wheel stays inside its 0.5 m radius.
    {"truck", {-1.51f, 0.34f, -3.71f}, {1.51f, 3.10f, 3.63f}, 2000},
    {"wheel", {-0.20f, -0.47f, -0.50f}, {0.26f, 0.47f, 0.50f}, 1000},
    {"crate", Vec3(-0.5f), Vec3(0.5f), 300},
    {"box", Vec3(-0.5f), Vec3(0.5f), 60},
    {"barrel", Vec3(-0.5f), Vec3(0.5f), 500},
    {"plank", Vec3(-0.5f), Vec3(0.5f), 80},
    {"table", Vec3(-0.5f), Vec3(0.5f), 120},
    {"container", Vec3(-0.5f), Vec3(0.5f), 700},
    // Trees' crowns spread well past their trunks (the collider); vegetation and stones sit a
    // little into the ground.
    {"conifer", {-2.19f, 0.0f, -2.30f}, {2.19f, 9.50f, 2.30f}, 300},
    {"broadleaf_tree", {-2.14f, 0.0f, -1.90f}, {2.34f, 7.30f, 1.90f}, 800},
    {"bush", {-0.78f, -0.08f, -0.66f}, {0.82f, 0.96f, 0.66f}, 300},
    {"grass_tuft", {-0.18f, -0.02f, -0.14f}, {0.20f, 0.34f, 0.12f}, 40},
    {"rock", {-0.44f, 0.01f, -0.43f}, {0.38f, 0.57f, 0.37f}, 120},
    {"boulder", {-1.45f, -0.06f, -1.36f}, {1.37f, 2.11f, 1.24f}, 500},
    {"log", {-2.0f, 0.0f, -0.3f}, {2.0f, 0.71f, 0.3f}, 200},
    {"fence", {-2.0f, 0.0f, -0.07f}, {2.0f, 1.2f, 0.08f}, 100},
    {"striped_barrier", {-1.25f, 0.0f, -0.19f}, {1.25f, 1.0f, 0.19f}, 300},
    {"cone", {-0.2f, 0.0f, -0.2f}, {0.2f, 0.68f, 0.2f}, 150},
    {"sign", {-0.5f, 0.0f, -0.04f}, {0.5f, 2.2f, 0.05f}, 100},
    {"arrow_sign", {-0.6f, 0.0f, -0.03f}, {0.6f, 1.4f, 0.04f}, 120},
    {"plank_ramp", {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 200},
    {"steel_ramp", {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 200},
    // The deck's top at 1 (the game scales it to the deck's thickness), beams below.
    {"bridge", {-0.5f, -0.75f, -0.5f}, {0.5f, 1.09f, 0.5f}, 500},
    {"goal_flag", {-0.11f, 0.0f, -0.12f}, {0.75f, 3.0f, 0.12f}, 300},
    {"water_bank", {-3.0f, -0.02f, -0.6f}, {3.0f, 0.5f, 0.6f}, 300},
};

// A little slack for the modeller's bevels and the float round trip.
constexpr float kTolerance = 0.03f;

std::string modelPath(const std::string& name) { return Models::folder() + "/" + name + ".glb"; }

class ModelFiles : public EngineFixture {};

TEST_F(ModelFiles, EveryModelHasItsSizeBudgetAndSharedMaterials) {
    std::map<std::string, Surface> surfaces;
    for (const ModelFigures& figures : kModels) {
        SCOPED_TRACE(figures.name);
        const auto model = Models::get(figures.name);
        ASSERT_FALSE(model->standIn) << runtime.log().errors().back();
        EXPECT_LE(model->triangles(), figures.triangleBudget);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(model->boundsMin[axis], figures.boundsMin[axis], kTolerance) << "axis " << axis;
            EXPECT_NEAR(model->boundsMax[axis], figures.boundsMax[axis], kTolerance) << "axis " << axis;
        }
        for (const ModelNode& node : model->nodes)
            for (const ModelPart& part : node.parts) {
                ASSERT_NE(part.material, nullptr);
                EXPECT_FALSE(part.material->name.empty());
                EXPECT_EQ(Models::material(part.material->name), part.material) << part.material->name;
                // One name, one look: two files that name a material agree on its kind.
                const auto [seen, first] = surfaces.emplace(part.material->name, part.material->surface);
                EXPECT_TRUE(first || seen->second == part.material->surface) << part.material->name;
                EXPECT_EQ(part.mesh->normals.size(), part.mesh->positions.size());
                for (const MeshLevel& level : part.lods)
                    EXPECT_LT(level.mesh->indices.size(), part.mesh->indices.size());
            }
    }
    EXPECT_TRUE(runtime.log().errors().empty());
}

// A phone's budget for one model picture.
constexpr int kLargestModelTexture = 256;

// The materials that must show a picture: the truck's paint, grille, tyres and rims, wood, the
// barrels, the container, trees, rocks, the barriers' stripes, cartons, cones, signs, ramps and
// the goal's flags, grass and reeds, and the truck's dark chassis.
const std::map<std::string, std::string> kTexturedMaterials = {
    {"TruckPaint", "truck"},      {"TruckGrille", "truck"},     {"TruckTyre", "wheel"},
    {"TruckTyreWall", "wheel"},   {"TruckRim", "wheel"},        {"CrateWood", "crate"},
    {"PlankWood", "plank"},       {"TableTop", "table"},        {"FenceWood", "fence"},
    {"Bark", "log"},              {"LogEnd", "log"},            {"BarrelSteel", "barrel"},
    {"ContainerSteel", "container"}, {"Leaves", "broadleaf_tree"}, {"Needles", "conifer"},
    {"Rock", "rock"},             {"BarrierStripes", "striped_barrier"},
    {"Cardboard", "box"},         {"PackingTape", "box"},       {"ConeOrange", "cone"},
    {"SignBoard", "sign"},        {"ArrowBoard", "arrow_sign"}, {"SignPost", "sign"},
    {"RampPlank", "plank_ramp"},  {"RampTread", "steel_ramp"},  {"FlagCloth", "goal_flag"},
    {"Grass", "grass_tuft"},      {"GrassDry", "grass_tuft"},   {"Reeds", "water_bank"},
    {"TruckBed", "truck"},        {"TruckTrim", "truck"},
};

TEST_F(ModelFiles, EveryPictureAModelNamesLoadsWithinItsBudget) {
    std::set<std::string> textured;
    for (const ModelFigures& figures : kModels)
        for (const ModelNode& node : Models::get(figures.name)->nodes)
            for (const ModelPart& part : node.parts) {
                if (!part.material->baseColorTexture) continue;
                SCOPED_TRACE(std::string(figures.name) + " " + part.material->name);
                textured.insert(part.material->name);
                EXPECT_EQ(part.mesh->uvs.size(), part.mesh->positions.size()) << "a picture needs uvs";
                engine::gl::TextureImage image;
                std::string error;
                ASSERT_TRUE(engine::gl::decodeTextureFile(part.material->baseColorTexture->file, image, error)) << error;
                EXPECT_LE(image.width, kLargestModelTexture);
                EXPECT_LE(image.height, kLargestModelTexture);
                EXPECT_EQ(image.width & (image.width - 1), 0) << "a power of two, for the mipmaps";
                EXPECT_EQ(image.height & (image.height - 1), 0);
            }
    for (const auto& [material, model] : kTexturedMaterials)
        EXPECT_TRUE(textured.count(material)) << material << " in " << model << " has no picture";
    EXPECT_TRUE(runtime.log().errors().empty());
}

// How much a picture's light varies, as the GPU's mipmap `side` texels across holds it: the
// spread of the texels' linear brightness over their mean, after averaging the picture down.
double contrastAtMipmap(const engine::gl::TextureImage& image, int side) {
    const int step = image.width / side;
    std::vector<double> texels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double sum = 0.0;
            for (int dy = 0; dy < step; ++dy)
                for (int dx = 0; dx < step; ++dx) {
                    const std::size_t at = static_cast<std::size_t>(((y * step + dy) * image.width + x * step + dx) * 4);
                    sum += std::pow(image.rgba[at + 1] / 255.0, 2.2);  // green stands for brightness
                }
            texels.push_back(sum / (step * step));
        }
    double mean = 0.0, spread = 0.0;
    for (const double t : texels) mean += t / static_cast<double>(texels.size());
    for (const double t : texels) spread += (t - mean) * (t - mean) / static_cast<double>(texels.size());
    return std::sqrt(spread) / mean;
}

// A steel deck's tread plate is drawn from its 16-texel mipmap a few trucks' lengths ahead on
// a phone's screen: its bars must still stand out there, not average away to plain grey.
TEST(ModelPictures, TreadPlateKeepsItsPatternInItsSmallMipmaps) {
    engine::gl::TextureImage image;
    std::string error;
    ASSERT_TRUE(engine::gl::decodeTextureFile("textures/model_tread_plate.png", image, error)) << error;
    ASSERT_EQ(image.width, image.height);
    ASSERT_GE(image.width, 16);
    EXPECT_GT(contrastAtMipmap(image, image.width), 0.3) << "bars on a darker plate";
    EXPECT_GT(contrastAtMipmap(image, 16), 0.2) << "the pattern is gone by the 16-texel mipmap";
}

// A model names its pictures beside the models folder; nothing else is read.
TEST(ModelTextureUris, OnlyPicturesInTheTexturesFolderAreRead) {
    const struct {
        const char* uri;
        const char* file;  // null: refused
    } cases[] = {
        {"../textures/model_wood.png", "textures/model_wood.png"},
        {"../textures/a-b_2.png", "textures/a-b_2.png"},
        {"textures/model_wood.png", nullptr},
        {"../textures/../models/truck.png", nullptr},
        {"../textures/sub/wood.png", nullptr},
        {"/etc/textures/wood.png", nullptr},
        {"../textures/.png", nullptr},
        {"../textures/wood.jpg", nullptr},
        {"../textures/wood png.png", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        std::string file;
        EXPECT_EQ(engine::textureFileFromUri(c.uri, file), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(file, c.file);
        }
    }
}

TEST_F(ModelFiles, EveryFileInTheFolderHasFigures) {
    std::set<std::string> listed;
    for (const ModelFigures& figures : kModels) listed.insert(figures.name);
    for (const auto& entry : std::filesystem::directory_iterator(Models::folder())) {
        if (entry.path().extension() != ".glb") continue;
        EXPECT_TRUE(listed.count(entry.path().stem().string())) << entry.path();
    }
}

// The game's frame is glTF's mirrored in x: the truck's exhaust stands on its right (+x), its
// grille faces forward (+z), and faces still wind counter-clockwise seen from outside.
TEST_F(ModelFiles, ModelsArriveInTheGamesFrame) {
    const auto truck = Models::get("truck");
    const ModelNode* body = truck->node("Body");
    ASSERT_NE(body, nullptr);
    Vec3 tallest{0.0f};
    for (const ModelPart& part : body->parts)
        for (const Vec3& p : part.mesh->positions)
            if (p.y > tallest.y) tallest = p;
    EXPECT_GT(tallest.x, 0.9f) << "the exhaust's top is on the right";
    EXPECT_LT(tallest.z, 1.0f) << "behind the cab";
    for (const ModelPart& part : body->parts) {
        const Mesh& mesh = *part.mesh;
        const Vec3 centre = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        double outward = 0.0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                       c = mesh.positions[mesh.indices[i + 2]];
            outward += glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre);
        }
        EXPECT_GT(outward, 0.0) << part.material->name << ": faces wind counter-clockwise from outside";
    }
}

// Stones are shaded smooth where they are round and sharp where they broke: most of a stone's
// corners share one normal between the faces that meet there, but every stone has a flat face or
// two whose corners carry that face's own normal.
TEST_F(ModelFiles, StonesAreRoundWithSharpBreaks) {
    for (const char* name : {"rock", "boulder"}) {
        SCOPED_TRACE(name);
        const auto model = Models::get(name);
        ASSERT_FALSE(model->standIn);
        int flat = 0, triangles = 0;
        for (const ModelNode& node : model->nodes)
            for (const ModelPart& part : node.parts) {
                const Mesh& mesh = *part.mesh;
                for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3, ++triangles) {
                    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
                    const Vec3 face = glm::normalize(glm::cross(mesh.positions[b] - mesh.positions[a],
                                                                mesh.positions[c] - mesh.positions[a]));
                    const bool cornersAreTheFace = glm::dot(mesh.normals[a], face) > 0.999f &&
                                                   glm::dot(mesh.normals[b], face) > 0.999f &&
                                                   glm::dot(mesh.normals[c], face) > 0.999f;
                    flat += cornersAreTheFace ? 1 : 0;
                }
            }
        EXPECT_GT(flat, 0) << "a break shows as a flat face";
        EXPECT_LT(flat, triangles / 3) << "the rest is round, not faceted";
    }
}

std::string writeFile(const std::filesystem::path& at, const std::vector<char>& bytes) {
    std::ofstream(at, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return at.string();
}

std::vector<char> bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(ModelFiles, ADamagedOrMissingFileIsAnEngineErrorAndAStandIn) {
    const std::vector<char> good = bytesOf(modelPath("crate"));
    ASSERT_GT(good.size(), 200u);
    std::vector<char> badIndex = good;
    // The binary chunk's tail holds the index data: make its indices point far past the vertices.
    for (std::size_t i = good.size() - 64; i < good.size(); ++i) badIndex[i] = '\x7f';
    std::vector<char> badJson = good;
    badJson[30] = '}';
    // The same length of JSON, its picture outside the textures folder.
    std::string text(good.begin(), good.end());
    const std::size_t uri = text.find("../textures/");
    ASSERT_NE(uri, std::string::npos) << "the crate names its picture";
    text.replace(uri, 12, "/etc/passwd/");
    const std::vector<char> pictureOutside(text.begin(), text.end());
    const struct {
        const char* what;
        std::vector<char> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short", std::vector<char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"not glTF", std::vector<char>(300, 'x')},
        {"broken JSON", badJson},
        {"indices out of range", badIndex},
        {"a picture outside textures/", pictureOutside},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runtime.log().clear();
        const auto model = Models::fromFile(writeFile(folder.path() / "damaged.glb", c.bytes), "crate");
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->standIn);
        ASSERT_EQ(model->nodes.size(), 1u);
        EXPECT_GT(model->triangles(), 0) << "the stand-in is seen";
        ASSERT_EQ(runtime.log().errors().size(), 1u);
        EXPECT_NE(runtime.log().errors().front().find("model crate"), std::string::npos);
    }
    runtime.log().clear();
    EXPECT_TRUE(Models::fromFile((folder.path() / "missing" / "none.glb").string(), "none")->standIn);
    EXPECT_EQ(runtime.log().errors().size(), 1u);
    runtime.log().clear();
    EXPECT_TRUE(Models::get("../models/crate")->standIn) << "a name never leaves the models folder";
    EXPECT_EQ(runtime.log().errors().size(), 1u);
}

TEST_F(ModelFiles, AttachedModelsAreUnnamedObjectsUnderTheirParent) {
    const auto wheel = Models::get("wheel");
    Scene& built = loadScene("Models", [](Scene&) {});
    GameObject& holder = built.createObject("Holder");
    GameObject* first = Models::attach(built, holder, *wheel);
    ASSERT_NE(first, nullptr);
    int renderers = 0, named = 0;
    std::vector<GameObject*> below(holder.children().begin(), holder.children().end());
    while (!below.empty()) {
        GameObject* object = below.back();
        below.pop_back();
        if (object->getComponent<MeshRenderer>()) ++renderers;
        if (!object->name().empty()) ++named;
        below.insert(below.end(), object->children().begin(), object->children().end());
    }
    EXPECT_EQ(renderers, 4) << "the tyre's tread and wall, the rim and its hub";
    EXPECT_EQ(named, 0) << "the dump shows only the holder";
    GameObject* rim = Models::attach(built, holder, *wheel, "Rim");
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->transform().localPosition(), Vec3(0.0f)) << "a picked node sits at its parent's origin";
    EXPECT_EQ(Models::attach(built, holder, *wheel, "NoSuchNode"), nullptr);
    const auto missing = Models::get("no_such_model");
    ASSERT_TRUE(missing->standIn);
    EXPECT_NE(Models::attach(built, holder, *missing, "Body"), nullptr) << "a stand-in shows whatever node is asked for";
}

}  // namespace
